// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"
#include "storage/SettingsOrigin.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MessageSink;
class QPushButton;
class QWidget;
class SettingsPanel;
class WindowDescription;

// "Save Settings..." and "Open Settings...": a copy of the window's settings
// in a settings file, and the window set from one. Opening goes the way a
// read does, so the interlocks run as a click would; a file that is refused
// changes nothing. The window is seen only as the widget that holds the
// buttons and shortcuts, its settings panel, its station description and
// whether it may start now. A saved file carries the description; an
// opened one that describes the station replaces the window's, and one
// that says nothing of it leaves it as it is: the description belongs to
// the station, and a file made before it was typed must not wipe it.
class SettingsFileActions : public QObject
{
    Q_OBJECT

public:
    enum class Purpose { Save, Open };
    // Asks the user for a file; empty when they cancel.
    using FileChooser = std::function<QString(QWidget *parent, Purpose purpose)>;
    // Whether an action may start now.
    using MayStart = std::function<bool()>;

    static const QString FileFilter;

    // panelSink receives what apply says while a file sets the panel.
    SettingsFileActions(QWidget &window, SettingsPanel &panel, WindowDescription &description,
                        MessageSink &panelSink, MayStart mayStart);
    ~SettingsFileActions() override;

    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *openButton() const { return m_openButton; }

    // Replaceable for tests: the file dialogs and where refusals are shown.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }
    void setPanelMessageSink(MessageSink &sink) { m_panelSink = &sink; }

    // Offered among the open dialog's places, when it exists.
    void setHistoryFolder(const QString &folder) { m_historyFolder = folder; }
    QString historyFolder() const { return m_historyFolder; }
    // Where these settings came from (a transfer, or an opened file that
    // says so): a saved file names it while the window still holds them.
    void noteOrigin(const std::optional<SettingsOrigin> &origin, const SequencerSettings &settings);
    // The settings of the last file saved or opened, if any.
    const std::optional<SequencerSettings> &fileSettings() const { return m_fileSettings; }
    // The window's description as that file was saved or opened.
    const StationDescription &fileDescription() const { return m_fileDescription; }

    void saveSettings();
    void openSettings();

signals:
    // The window holds a file's settings now; origin is what the file
    // records of where they came from, if anything.
    void settingsOpened(const QString &path, const SequencerSettings &settings,
                        const std::optional<SettingsOrigin> &origin);

private:
    QString askWithDialog(QWidget *parent, Purpose purpose) const;
    void noteFileState(const SequencerSettings &settings, const StationDescription &description);

    QWidget &m_window;
    SettingsPanel &m_panel;
    WindowDescription &m_description;
    MessageSink *m_panelSink;
    MayStart m_mayStart;
    QPushButton *m_saveButton;
    QPushButton *m_openButton;
    FileChooser m_chooser;
    std::unique_ptr<MessageSink> m_defaultSink;
    MessageSink *m_sink;
    QString m_historyFolder;
    std::optional<SettingsOrigin> m_origin;
    SequencerSettings m_originSettings;
    std::optional<SequencerSettings> m_fileSettings;
    StationDescription m_fileDescription;
};
