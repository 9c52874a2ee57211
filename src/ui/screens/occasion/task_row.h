#pragma once

#include "core/occ/task.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/text_block.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QPushButton;
class GlyphButton;
class TickBox;

// The row of one task: its tick, its text with the due day, who does it, the link to the
// service's page for it and its note, and a menu to change, skip or delete it. Every action is
// posted through the occasion; the tick shows at once through the store's optimistic flip.
//
// The texts are painted by the row itself (an occasion shows hundreds of rows); the tick, the
// link and the menu are buttons of their own. The row's accessible name is the task's text, its
// accessible description the details line.
class TaskRow : public OccasionRow {
    Q_OBJECT
public:
    TaskRow(const OccasionRef &occasion, Task task, QWidget *parent = nullptr);

    // Draws the row again in place from a newer copy of the same task.
    void update(const OccasionRef &occasion, const Task &task);
    using QWidget::update;

    qint64 taskId() const { return m_task.id; }
    bool isLate() const { return m_task.late; }

    // The painted texts of the row.
    enum class Part { Text, Due, Who, Notes };
    struct Shown {
        QString text;
        QFont font;
        QColor color;
    };
    // What the row shows of a part, or nothing when the part is not shown.
    std::optional<Shown> shown(Part part) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // One painted text of the row, with its colour and whether it is shown. A detail leads with
    // its emblem, an emoji painted apart from the text: it is measured and laid out once for
    // every row, where an emoji inside each text would be measured again with every text.
    struct Piece {
        TextBlock emblem;
        TextBlock block;
        QColor color;
        bool visible = false;

        QString text() const;
        // The size when wrapped to `width`; the text wraps beside its emblem.
        QSizeF size(qreal width) const;
        void draw(QPainter &painter, const QPointF &at, qreal width) const;
    };
    // Where the row's parts go at one width.
    struct Places {
        int width = -1;
        int height = 0;
        QRectF text;
        QRectF due;
        QRectF who;
        QRect link;
        QRectF notes;
    };

    void render();
    void onMenu(QAction *action);
    void openLink();
    QString path() const;
    const Piece *piece(Part part) const;
    const Places &places(int width) const;
    void placeButtons();
    void forgetPlaces();

    Task m_task;
    Piece m_text;
    Piece m_due;
    Piece m_who;
    Piece m_notes;
    TickBox *m_tick;
    QPointer<QPushButton> m_link; // made when the task first has a link to offer
    GlyphButton *m_menuButton;
    QAction *m_edit;
    QAction *m_skip;
    QAction *m_delete;
    // The places at the last few widths the layouts asked for.
    mutable std::array<Places, 4> m_places;
    mutable size_t m_nextPlaces = 0;
};
