// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsFileActions.h"

#include "app/MessageBoxSink.h"
#include "app/WindowDescription.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsImage.h"
#include "storage/SettingsFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

// Two filters in QFileDialog's ";;" form: the first lists only files ending in
// SettingsFile::Suffix, the second lists every file. Both dialogs in askWithDialog use it.
const QString SettingsFileActions::FileFilter =
    QStringLiteral("Sequencer settings (*.%1);;All files (*)")
        .arg(QLatin1String(SettingsFile::Suffix));

namespace {

// Each caption is the dialog's title, and with "..." appended it is the matching button's text, so
// the button and its dialog always read the same.
const QString SaveCaption = QStringLiteral("Save Settings");
const QString OpenCaption = QStringLiteral("Open Settings");

// Auto-default is switched off, so the button never acts as a default button for Enter; the window
// decides what Enter does.
QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The default chooser opens the real dialogs, and the default sink is a message box owned by
// m_defaultSink. m_sink is declared after m_defaultSink, so it is initialised from a pointer that
// already exists. It keeps that value until setMessageSink replaces it. Both buttons are children
// of the window, so Qt deletes them with it.
SettingsFileActions::SettingsFileActions(QWidget &window, SettingsPanel &panel,
                                         WindowDescription &description, MessageSink &panelSink,
                                         MayStart mayStart)
    : QObject(&window), m_window(window), m_panel(panel), m_description(description),
      m_panelSink(&panelSink), m_mayStart(std::move(mayStart)),
      m_saveButton(makeButton(QStringLiteral("SaveSettingsButton"),
                              SaveCaption + QLatin1String("..."), &window)),
      m_openButton(makeButton(QStringLiteral("OpenSettingsButton"),
                              OpenCaption + QLatin1String("..."), &window)),
      m_chooser(
          [this](QWidget *parent, Purpose purpose) { return askWithDialog(parent, purpose); }),
      m_defaultSink(std::make_unique<MessageBoxSink>(QStringLiteral("Settings file"))),
      m_sink(m_defaultSink.get())
{
    // The buttons and the shortcuts below reach the same two slots, so the mayStart guard covers
    // both ways in.
    connect(m_saveButton, &QPushButton::clicked, this, &SettingsFileActions::saveSettings);
    connect(m_openButton, &QPushButton::clicked, this, &SettingsFileActions::openSettings);
    // On the window, not the buttons, so they work from every page.
    auto *save = new QShortcut(QKeySequence::Save, &window);
    save->setObjectName(QStringLiteral("SaveSettingsShortcut"));
    connect(save, &QShortcut::activated, this, &SettingsFileActions::saveSettings);
    auto *open = new QShortcut(QKeySequence::Open, &window);
    open->setObjectName(QStringLiteral("OpenSettingsShortcut"));
    connect(open, &QShortcut::activated, this, &SettingsFileActions::openSettings);
}

SettingsFileActions::~SettingsFileActions() = default;

// The open dialog is QFileDialog::getOpenFileName's, with the history
// folder among its places, so that an earlier state is two clicks away. The
// place is this dialog's alone: the dialog stores its places as it closes,
// so they are put back as they were first.
QString SettingsFileActions::askWithDialog(QWidget *parent, Purpose purpose) const
{
    // Saving uses the static dialog and gets no history place; only opening offers that place.
    if (purpose == Purpose::Save)
        return QFileDialog::getSaveFileName(parent, SaveCaption, QString(), FileFilter);
    QFileDialog dialog(parent, OpenCaption, QString(), FileFilter);
    dialog.setObjectName(QStringLiteral("OpenSettingsDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog's own places are copied before anything is added, so they can be put back
    // unchanged after exec.
    const QList<QUrl> places = dialog.sidebarUrls();
    // The history folder is added only when it is set and is a directory; otherwise the dialog
    // keeps its usual places.
    if (!m_historyFolder.isEmpty() && QFileInfo(m_historyFolder).isDir())
        dialog.setSidebarUrls(QList<QUrl>(places) << QUrl::fromLocalFile(m_historyFolder));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialog.setSidebarUrls(places);
    // Returns an empty string on cancel. value(0) also yields an empty string when nothing was
    // selected, and both slots treat that as a cancel.
    return accepted ? dialog.selectedFiles().value(0) : QString();
}

// The origin is kept together with the settings it belongs to. saveSettings writes the origin only
// while the gathered settings still equal these, so any changed control leaves it out.
void SettingsFileActions::noteOrigin(const std::optional<SettingsOrigin> &origin,
                                     const SequencerSettings &settings)
{
    m_origin = origin;
    m_originSettings = settings;
}

void SettingsFileActions::saveSettings()
{
    // The guard runs before the dialog, so no dialog opens while a transfer or a small window is
    // in charge.
    if (!m_mayStart())
        return;
    QString path = m_chooser(&m_window, Purpose::Save);
    if (path.isEmpty())
        return;
    // The suffix is added only when the name has none and no file of that exact name exists. For
    // example, "station" gets ".<Suffix>", while "station.txt" or an existing "station" is saved
    // as typed.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path))
        path += QLatin1Char('.') + QLatin1String(SettingsFile::Suffix);
    // The settings are gathered after the dialog closes, so they reflect the controls at the
    // moment of saving.
    const SequencerSettings settings = SettingsImage::gather(m_panel);
    const StationDescription description = m_description.current();
    // When there is a problem, nothing is written and the file state is left as it was.
    const QString problem = settings.problem();
    QString error;
    // The error names the file the user chose: shown, never obeyed.
    if (!problem.isEmpty())
        m_sink->showMessage(QStringLiteral("The settings were not saved: ") + problem);
    else if (!SettingsFile::save(path, settings, &error, std::nullopt,
                                 settings == m_originSettings ? m_origin : std::nullopt,
                                 description))
        m_sink->showMessage(QStringLiteral("The settings were not saved: ") +
                            PrintableText::withControlsEscaped(error));
    else
        noteFileState(settings, description);
}

void SettingsFileActions::openSettings()
{
    if (!m_mayStart())
        return;
    // An empty path means the user cancelled, and nothing changes.
    const QString path = m_chooser(&m_window, Purpose::Open);
    if (path.isEmpty())
        return;
    // When the file is refused, parsed.settings is empty and parsed.refusal says why.
    const SettingsFile::Parsed parsed = SettingsFile::load(path);
    // Returning here, before any apply, is what leaves the panel, description and file state
    // untouched for a refused file.
    if (!parsed.settings) {
        // The file's name and the values it quotes come from outside.
        m_sink->showMessage(QStringLiteral("%1 was not opened, and no setting was changed:\n%2")
                                .arg(PrintableText::fromText(QFileInfo(path).fileName()),
                                     PrintableText::withControlsEscaped(parsed.refusal.message())));
        return;
    }
    // The file's timeout too, so that saving again gives the same file.
    SettingsImage::applyCopy(*parsed.settings, m_panel, *m_panelSink);
    // An empty description in the file leaves the window's own description in place.
    if (!parsed.description.isEmpty())
        m_description.set(parsed.description);
    // The file's origin is noted with its settings, so saving them again unchanged records the
    // same origin.
    noteOrigin(parsed.origin, *parsed.settings);
    // The noted description is the window's description after any replacement, not the file's
    // possibly empty one.
    noteFileState(*parsed.settings, m_description.current());
    // The signal is sent last, so receivers see the panel, description and file state already
    // updated.
    emit settingsOpened(path, *parsed.settings, parsed.origin);
}

void SettingsFileActions::noteFileState(const SequencerSettings &settings,
                                        const StationDescription &description)
{
    m_fileSettings = settings;
    m_fileDescription = description;
}
