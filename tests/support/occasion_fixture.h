#pragma once

#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/occasion_tab.h"

#include "support/loopback.h"

#include <QStringList>

#include <memory>

class QVBoxLayout;

// The stand-in's demo wedding (occasion 101) read into a store over loopback, and a shown
// navigator whose page holds a column for the widgets under test.
struct OccasionFixture {
    static constexpr qint64 kId = 101;

    OccasionFixture();
    // Lets every request that is still running end (its reload and report) before the service goes.
    ~OccasionFixture();

    // The service's own copy of the occasion, to change before a load.
    json::object &served();
    // A wrapper over the store's current copy.
    Occ occ() const;
    // Puts the tab in the column, loads the occasion and draws the tab on it, and again on each of
    // the store's notices for it, as the occasion screen does.
    template <typename Tab>
    Tab *show(Tab *tab) {
        showTab(tab);
        return tab;
    }
    void showTab(OccasionTab *tab);

    // The service's requests that count as posts of a table of controls.
    using Posts = QList<standin::Request> (*)(const standin::Service &);
    // Fills the one dialog that is open ("objectName=value" each) and presses its button `answer`;
    // then the dialog must close.
    void answerPanel(const QStringList &edits, const QString &answer);
    // With an empty path, that nothing was posted (once the occasion loaded again); otherwise that
    // exactly one request was posted, to the path, with the fields in their order.
    void expectOnePost(const QString &path, const QStringList &fields, Posts posts);

    Loopback lb;
    std::unique_ptr<EventsStore> store;
    std::unique_ptr<Navigator> nav;
    Page *page = nullptr;
    QVBoxLayout *column = nullptr;
};
