// The documents of the pages that read them when they open, read by the store and drawn by their
// page. The first byte chooses the page, the rest is the document:
//   0 the ways          1 one way          2 the programme library    3 a new occasion's template
//   4 matrimony's home  5 a profile        6 the publish form         7 the owner's desk
//   8 the biodata list, and the form of its first biodata              9 the moderation lists
//  10 the placements, in the frame that shows them
//  11 the help topics on the help page      12 the answer to a question asked there
#include "screen_harness.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/placements/mivo_places.h"
#include "core/matri/biodata_doc.h"
#include "core/util/json_text.h"
#include "ui/link/help/mivo_help_page.h"
#include "ui/screens/biodata/biodata_form.h"
#include "ui/screens/biodata/biodata_screen.h"
#include "ui/screens/library/library_screen.h"
#include "ui/screens/matrimony/matri_admin_screen.h"
#include "ui/screens/matrimony/matri_profile_screen.h"
#include "ui/screens/matrimony/matri_publish_screen.h"
#include "ui/screens/matrimony/matri_terms_screen.h"
#include "ui/screens/matrimony/matrimony_screen.h"
#include "ui/screens/moderation/moderation_screen.h"
#include "ui/screens/new/new_screen.h"
#include "ui/screens/ways/way_edit_screen.h"
#include "ui/screens/ways/ways_screen.h"
#include "ui/window/mivo_places_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Kind {
    const char *path;
    std::function<std::unique_ptr<QWidget>(EventsStore *)> make;
};

template <typename P, typename... A>
std::function<std::unique_ptr<QWidget>(EventsStore *)> page(A... args) {
    return [=](EventsStore *store) { return std::make_unique<P>(store, args...); };
}

const std::vector<Kind> &kinds() {
    static const std::vector<Kind> all{
        {"/api/v1/occasions/ways", page<WaysScreen>()},
        {"/api/v1/occasions/ways/hindu-wedding", page<WayEditScreen>(QStringLiteral("hindu-wedding"))},
        {"/api/v1/occasions/library", page<LibraryScreen>()},
        {"/api/v1/occasions/new/hindu-wedding", page<NewScreen>(QStringLiteral("hindu-wedding"))},
        {"/api/v1/occasions/matrimony", page<MatrimonyScreen>(MatrimonyLinks{})},
        {"/api/v1/occasions/matrimony/p/101", page<MatriProfileScreen>(qint64(101))},
        {"/api/v1/occasions/matrimony/publish/1",
         page<MatriPublishScreen>(QStringLiteral("1"), PublishLinks{})},
        {"/api/v1/occasions/admin/matrimony", page<MatriAdminScreen>(DeskLinks{})},
        {"/api/v1/occasions/biodata", page<BiodataScreen>(BiodataLinks{})},
        {"/api/v1/occasions/admin/directory", page<ModerationScreen>()},
    };
    return all;
}

std::optional<json::object> documentOf(const std::uint8_t *data, std::size_t size) {
    return jsontext::parseObject(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
}

// The biodata form as its list opens it: the layout of the document and its first row.
void biodataForm(EventsStore *store, const std::uint8_t *data, std::size_t size) {
    const auto doc = documentOf(data, size);
    if (!doc)
        return;
    const auto layout = biodataLayout(*doc);
    const std::vector<BiodataRow> rows = biodataRows(*doc);
    if (!layout)
        return;
    BiodataForm form(store, *layout, rows.empty() ? std::nullopt : std::optional<BiodataRow>(rows.front()));
    ScreenHarness::paint(&form);
}

// The terms that the publish form opens.
void terms(const std::uint8_t *data, std::size_t size) {
    const auto doc = documentOf(data, size);
    const json::value *options = doc ? doc->if_contains("options") : nullptr;
    const json::value *list =
        options && options->is_object() ? options->get_object().if_contains("terms") : nullptr;
    if (!list || !list->is_array())
        return;
    MatriTermsScreen screen(readTermsSections(list));
    ScreenHarness::paint(&screen);
}

void placements(ScreenHarness &harness, const std::uint8_t *data, std::size_t size) {
    const QString path = QStringLiteral("/api/v1/apps/placements");
    harness.serve(path, data, size);
    MivoPlaces places;
    MivoPlacesHost host(new QWidget, nullptr, &places);
    ScreenHarness::paint(&host);
    harness.settle(path);
    host.grab();
}

// The help page: its topics as the service sends them, or an answer to a question typed there.
void help(ScreenHarness &harness, bool answer, const std::uint8_t *data, std::size_t size) {
    const QString path =
        answer ? QStringLiteral("/api/v1/help/ask") : QStringLiteral("/api/v1/help/app/events");
    harness.serve(path, data, size);
    MivoHelpPage page;
    ScreenHarness::paint(&page);
    if (answer) {
        harness.settle(QStringLiteral("/api/v1/help/app/events"));
        harness.serve(path, data, size);
        page.findChild<QLineEdit *>(QStringLiteral("mivo-help-ask"))->setText(QStringLiteral("When?"));
        page.findChild<QPushButton *>(QStringLiteral("helpAskButton"))->click();
    }
    harness.settle(path);
    page.grab();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    ScreenHarness &harness = ScreenHarness::instance();
    static const bool configured = [&] {
        setMivoLinkConfig({harness.origin(), nullptr, QString(), harness.origin()});
        return true;
    }();
    Q_UNUSED(configured)
    const std::size_t which = data[0] % (kinds().size() + 3);
    ++data;
    --size;
    if (which == kinds().size()) {
        placements(harness, data, size);
    } else if (which > kinds().size()) {
        help(harness, which == kinds().size() + 2, data, size);
    } else {
        const Kind &kind = kinds()[which];
        const QString path = QString::fromLatin1(kind.path);
        harness.serve(path, data, size);
        const auto store = harness.freshStore();
        {
            const std::unique_ptr<QWidget> screen = kind.make(store.get());
            ScreenHarness::paint(screen.get());
            harness.settle(path);
            screen->grab();
        }
        if (which == 6)
            terms(data, size);
        if (which == 8)
            biodataForm(store.get(), data, size);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
