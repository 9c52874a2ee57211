/*
 * Lists the entry names of a zip archive by parsing its structures directly, and gives up at the
 * first disagreement between them. The end record is found from the back of the file and leads to
 * the central directory; each record there is then compared with its local header and its extra
 * fields. Reads from the file go through readAt, which refuses ranges outside it, while the number
 * readers rely on their callers for bounds.
 */
#include "core/link/update/mivo_zip_names.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Signatures are compared as little-endian numbers: 0x06054b50 lies in the file as the bytes 50 4B
// 05 06.
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEnd64Locator = 0x07064b50;
constexpr quint32 kEnd64Signature = 0x06064b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint16 kZip64Field = 0x0001;
constexpr quint16 kUnicodePathField = 0x7075;
constexpr quint16 kUtf8Flag = 1 << 11;
constexpr qint64 kEndSize = 22;
// The comment's length is a 16-bit field, so the end record starts within the last 22 + 65535
// bytes of the file.
constexpr qint64 kMaxComment = 0xFFFF;

// The bytes 34 12 give 0x1234. The cast to quint8 comes first because a signed char of 0x80 or
// more would spread its sign over the high byte. Both bytes must exist.
quint16 u16(const QByteArray &b, qint64 at) {
    return quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8;
}

quint32 u32(const QByteArray &b, qint64 at) {
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

quint64 u64(const QByteArray &b, qint64 at) {
    return quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
}

// Reads exactly length bytes at the offset; nothing when the file is shorter.
std::optional<QByteArray> readAt(QFile &file, qint64 offset, qint64 length) {
    if (offset < 0 || length < 0 || offset + length > file.size() || !file.seek(offset))
        return std::nullopt;
    QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

// Where the central directory lies and how many records it holds.
struct Directory {
    qint64 offset = 0;
    qint64 size = 0;
    qint64 count = 0;
};

std::optional<Directory> findDirectory(QFile &file) {
    const qint64 tailStart = std::max<qint64>(0, file.size() - kEndSize - kMaxComment);
    const auto tail = readAt(file, tailStart, file.size() - tailStart);
    if (!tail || tail->size() < kEndSize)
        return std::nullopt;
    qint64 end = -1;
    // Searches backwards and accepts a signature only when the comment length at offset 20 reaches
    // exactly to the end of the file. With a 5-byte comment the record must start 27 bytes before
    // the end; the same four bytes by chance inside a comment rarely fit.
    for (qint64 at = tail->size() - kEndSize; at >= 0 && end < 0; --at)
        if (u32(*tail, at) == kEndSignature && at + kEndSize + u16(*tail, at + 20) == tail->size())
            end = at;
    if (end < 0)
        return std::nullopt;
    Directory dir{u32(*tail, end + 16), u32(*tail, end + 12), u16(*tail, end + 10)};
    // A field filled with ones means that the real value is in the Zip64 record.
    const bool zip64 = dir.offset == 0xFFFFFFFF || dir.size == 0xFFFFFFFF || dir.count == 0xFFFF;
    if (!zip64)
        return dir;
    // The Zip64 locator is 20 bytes long and stands directly before the end record; at its offset
    // 8 it holds the position of the Zip64 record.
    const auto locator = readAt(file, tailStart + end - 20, 20);
    if (!locator || u32(*locator, 0) != kEnd64Locator)
        return std::nullopt;
    const auto record = readAt(file, qint64(u64(*locator, 8)), 56);
    // The count is bounded by the file size, which also keeps it within qint64. An offset or size
    // too large for qint64 turns negative in the cast and is refused by readAt.
    if (!record || u32(*record, 0) != kEnd64Signature || u64(*record, 32) > quint64(file.size()))
        return std::nullopt;
    return Directory{qint64(u64(*record, 48)), qint64(u64(*record, 40)), qint64(u64(*record, 32))};
}

// The extra fields of a record: each id with its data; nothing when they overrun.
std::optional<QList<std::pair<quint16, QByteArray>>> extraFields(const QByteArray &extra) {
    QList<std::pair<quint16, QByteArray>> fields;
    qint64 at = 0;
    // Each field is a 2-byte id, a 2-byte length and the data: a field with 9 bytes of data
    // advances by 13.
    while (at + 4 <= extra.size()) {
        const quint16 id = u16(extra, at);
        const quint16 length = u16(extra, at + 2);
        if (at + 4 + length > extra.size())
            return std::nullopt;
        fields.append({id, extra.mid(at + 4, length)});
        at += 4 + length;
    }
    // One to three bytes left over cannot form a field header, so the whole block counts as
    // unreadable.
    if (at != extra.size())
        return std::nullopt;
    return fields;
}

std::optional<QString> strictText(const QByteArray &bytes) {
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The entry's name as text: UTF-8 when the entry is marked so, else plain ASCII only.
std::optional<QString> nameText(const QByteArray &raw, quint16 flags) {
    if (flags & kUtf8Flag)
        return strictText(raw);
    for (const char c : raw)
        if (quint8(c) >= 0x80)
            return std::nullopt;
    return QString::fromLatin1(raw);
}

// Every Unicode path field among the extra fields names the same file as the name.
bool unicodePathsAgree(const QList<std::pair<quint16, QByteArray>> &fields, const QString &name) {
    for (const auto &[id, data] : fields) {
        if (id != kUnicodePathField)
            continue;
        // The text follows a version byte and a 4-byte checksum, hence offset 5. The checksum is
        // not compared; the name itself must match.
        const auto text = data.size() >= 5 ? strictText(data.mid(5)) : std::nullopt;
        if (!text || *text != name)
            return false;
    }
    // An entry without such a field agrees as well.
    return true;
}

// The local header's offset: from the record, or from its Zip64 field when the record holds
// the marker 0xFFFFFFFF (that field lists only the values the record marks, in a fixed order).
std::optional<qint64> localOffset(const QByteArray &record,
                                  const QList<std::pair<quint16, QByteArray>> &fields) {
    const quint32 offset = u32(record, 42);
    if (offset != 0xFFFFFFFF)
        return offset;
    for (const auto &[id, data] : fields) {
        if (id != kZip64Field)
            continue;
        // The field's order is uncompressed size, compressed size, offset. With both sizes marked
        // the offset starts at 16 and needs 24 bytes of data; with neither marked it starts at 0.
        const qint64 at = (u32(record, 24) == 0xFFFFFFFF ? 8 : 0) + (u32(record, 20) == 0xFFFFFFFF ? 8 : 0);
        if (data.size() >= at + 8)
            return qint64(u64(data, at));
    }
    return std::nullopt;
}

// Whether the local header at the offset names the entry exactly as the central record does.
bool localAgrees(QFile &file, qint64 offset, const QByteArray &rawName, const QString &name) {
    const auto head = readAt(file, offset, 30);
    if (!head || u32(*head, 0) != kLocalSignature)
        return false;
    const quint16 nameLength = u16(*head, 26);
    const quint16 extraLength = u16(*head, 28);
    const auto rest = readAt(file, offset + 30, qint64(nameLength) + extraLength);
    // Compares the raw bytes, so two encodings of the same text do not pass as equal.
    if (!rest || rest->left(nameLength) != rawName)
        return false;
    const auto fields = extraFields(rest->mid(nameLength));
    return fields && unicodePathsAgree(*fields, name);
}

} // namespace

std::optional<QStringList> mivoZipCentralNames(const QString &archive) {
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto dir = findDirectory(file);
    if (!dir)
        return std::nullopt;
    const auto central = readAt(file, dir->offset, dir->size);
    if (!central)
        return std::nullopt;
    QStringList names;
    qint64 at = 0;
    // A record has 46 fixed bytes, then name, extra fields and comment. The loop also stops at a
    // foreign signature; the check after it then refuses the archive because bytes remain.
    while (at + 46 <= central->size() && u32(*central, at) == kCentralSignature) {
        const QByteArray record = central->mid(at, 46);
        const qint64 nameLength = u16(record, 28);
        const qint64 extraLength = u16(record, 30);
        const qint64 commentLength = u16(record, 32);
        if (at + 46 + nameLength + extraLength + commentLength > central->size())
            return std::nullopt;
        const QByteArray rawName = central->mid(at + 46, nameLength);
        const auto name = nameText(rawName, u16(record, 8));
        const auto fields = extraFields(central->mid(at + 46 + nameLength, extraLength));
        if (!name || !fields || !unicodePathsAgree(*fields, *name))
            return std::nullopt;
        const auto offset = localOffset(record, *fields);
        if (!offset || !localAgrees(file, *offset, rawName, *name))
            return std::nullopt;
        names.append(*name);
        at += 46 + nameLength + extraLength + commentLength;
    }
    // The records must fill the directory exactly and match its count. An archive with no entries
    // passes and gives an empty list, not nothing.
    if (at != central->size() || names.size() != dir->count)
        return std::nullopt;
    return names;
}
