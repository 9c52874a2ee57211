/*
 * Runs one page action as a coroutine: question, acting profile, post, report. The page is checked
 * again after each wait, because it may have been closed meanwhile.
 */
#include "ui/screens/matrimony/matri_post.h"

#include "core/store/events_store.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/while_busy.h"

QCoro::Task<std::optional<ActResult>> postFromPage(QPointer<QWidget> page, QPointer<EventsStore> store,
                                                   MatriPost post, QPointer<QAbstractButton> button) {
    if (!post.question.isEmpty()) {
        const bool yes = co_await confirmBox(page, std::move(post.question));
        if (!yes || !page)
            co_return std::nullopt;
    }
    if (!store)
        co_return std::nullopt;
    if (post.actingAs)
        if (const std::optional<QString> as = post.actingAs())
            post.form.emplace_back(QStringLiteral("as"), *as);
    const ActResult result =
        co_await whileBusy(button, store->act(std::move(post.path), std::move(post.form)));
    // The request has already run here, so a closed page loses the report, not the action.
    if (!page)
        co_return std::nullopt;
    showResult(page, result, post.done);
    co_return result;
}
