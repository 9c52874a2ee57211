/*
 * Shows a text and a bar that follow one optional fraction, which is kept so that a language
 * change can rewrite the text with its percentage.
 */
#include "ui/link/update/mivo_download_panel.h"

#include "core/i18n/i18n.h"
#include "core/link/text/mivo_link_text.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

MivoDownloadPanel::MivoDownloadPanel(const QString &title, QWidget *parent)
    : DialogPanel(title, Kind::Dialog, parent)
    , m_text(plainLabel(QStringLiteral("downloadText")))
    , m_bar(new QProgressBar) {
    setObjectName(QStringLiteral("downloadPanel"));
    setDismissible(false);
    m_bar->setObjectName(QStringLiteral("downloadBar"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0); // runs without a value until a fraction is known
    body()->addWidget(m_text);
    body()->addSpacing(12);
    body()->addWidget(m_bar);
    showText();
    connect(&appLang(), &AppLang::changed, this, &MivoDownloadPanel::showText);
}

void MivoDownloadPanel::setFraction(double fraction) {
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    // The range comes before the value, since a bar with the range 0 to 0 would ignore it. A
    // fraction of 0.4567 puts the bar at 457 and the text at 46%; 1.2 counts as 1.
    m_bar->setRange(0, 1000);
    m_bar->setValue(int(std::lround(*m_fraction * 1000)));
    showText();
}

void MivoDownloadPanel::showText() {
    QString text = mt(QStringLiteral("Downloading…"));
    if (m_fraction)
        text += QStringLiteral("  ") + QString::number(std::lround(*m_fraction * 100)) + QLatin1Char('%');
    m_text->setText(text);
    // The bar draws no text of its own, so assistive technology gets the same words as its name.
    m_bar->setAccessibleName(text);
}
