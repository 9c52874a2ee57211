// An occasion document as the service sends it, through every reader of Occ. A value of the
// wrong type is a DocError, caught where a screen reads the document; nothing else may escape.
#include "core/occ/occ.h"
#include "core/util/data.h"
#include "core/util/json_text.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

template <typename F>
void reading(F &&read) {
    try {
        read();
    } catch (const DocError &) {
    }
}

void readAll(const json::object &doc) {
    const Occ occ(doc, 101, nullptr);
    reading([&] { (void)occ.o(); });
    reading([&] { (void)occ.today(); });
    reading([&] { (void)occ.printUrl(); });
    reading([&] {
        for (const auto &entry : occ.tasks()) {
            (void)occ.task(entry.first);
            reading([&] { (void)occ.isLate(*entry.second); });
        }
    });
    reading([&] {
        for (const json::object *f : occ.funcs()) {
            reading([&] { (void)occ.stepsOf(intOf(*f, "id")); });
            reading([&] { (void)occ.itemsOf(optStr(*f, "name")); });
        }
    });
    reading([&] { (void)occ.funcById(); });
    reading([&] { (void)occ.func(1); });
    reading([&] { (void)occ.steps(); });
    reading([&] { (void)occ.items(); });
    reading([&] { (void)occ.itemsOf(std::nullopt); });
    reading([&] { (void)occ.tasksFor({1, 2, 3}); });
    for (const char *key : {"who", "tasks", "rites"})
        reading([&] { (void)occ.sug(key); });
    reading([&] {
        for (const Tool &tool : occ.tools())
            (void)Occ::pageUrl(tool.path);
    });
    reading([&] { (void)occ.tips(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto doc =
        jsontext::parseObject(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (doc)
        readAll(*doc);
    return 0;
}
