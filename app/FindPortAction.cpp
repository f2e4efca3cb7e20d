// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FindPortAction.h"

#include "app/AccessibleTexts.h"
#include "app/PortCompleter.h"
#include "app/UiTexts.h"
#include "widgets/Announce.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// This is the number of looks in the finder's patience, taken from the default interval; a shorter
// interval from setPollInterval keeps the count, so the wait gets shorter.
constexpr int Looks = PortFinder::Patience / PortFinder::PollInterval;

} // namespace

// The action is the selector's child, so it is deleted with the selector, while the button goes
// beside the selector under the selector's parent.
FindPortAction::FindPortAction(QComboBox *selector)
    : QObject(selector), m_selector(selector),
      m_button(new QPushButton(UiTexts::FindPortButton, selector->parentWidget())),
      m_timer(new QTimer(this)), m_source(&SystemPortList::instance())
{
    m_button->setObjectName(QStringLiteral("FindPortButton"));
    m_button->setAccessibleName(AccessibleTexts::FindPort);
    m_button->setAutoDefault(false);
    m_timer->setInterval(PortFinder::PollInterval);
    connect(m_timer, &QTimer::timeout, this, &FindPortAction::poll);
    connect(m_button, &QPushButton::clicked, this, &FindPortAction::start);
}

void FindPortAction::setPollInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void FindPortAction::start()
{
    // A new start closes any box still up and replaces any running finder, so only one search runs
    // at a time.
    if (m_box)
        m_box->close();
    m_finder.emplace(*m_source);
    m_finder->start();
    m_polls = 0;
    m_box = new QMessageBox(QMessageBox::Information, UiTexts::FindPortCaption,
                            PortFinder::Instruction + UiTexts::FindPortWatching,
                            QMessageBox::Cancel, m_selector->window());
    m_box->setObjectName(QStringLiteral("FindPortBox"));
    m_box->setTextFormat(Qt::PlainText);
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    // The window waits while the box is up, so no transfer starts meanwhile.
    m_box->setWindowModality(Qt::WindowModal);
    // Closing the box in any way stops the polling; the finder stays until the next start.
    connect(m_box, &QMessageBox::finished, m_timer, &QTimer::stop);
    m_box->open();
    Announce::windowOpened(m_box);
    m_timer->start();
}

void FindPortAction::poll()
{
    // A timeout already queued can arrive after finish has reset the finder.
    if (!m_finder)
        return;
    if (std::optional<SerialPortEntry> found = m_finder->poll()) {
        // The selector gets the port's number or device path before the box reports the find and
        // listeners hear of it.
        m_selector->setEditText(PortCompleter::selectorText(*found));
        finish(UiTexts::FindPortFound.arg(found->shownLine()));
        emit portFound(*found);
        return;
    }
    // m_polls counts looks that found nothing; after Looks of them the search ends with the
    // none-appeared text.
    if (++m_polls >= Looks)
        finish(UiTexts::FindPortNoneAppeared);
}

void FindPortAction::finish(const QString &text)
{
    m_timer->stop();
    m_finder.reset();
    // The box deletes itself on close and the QPointer becomes null, so a search whose box is gone
    // only stops.
    if (!m_box)
        return;
    m_box->setText(text);
    // Once the search is over, OK replaces Cancel, and the box is announced again so its new text
    // is read out.
    m_box->setStandardButtons(QMessageBox::Ok);
    Announce::windowOpened(m_box);
}
