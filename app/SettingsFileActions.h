#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MessageSink;
class QPushButton;
class QWidget;
class TMain_Form;

// "Save Settings..." and "Open Settings...": a copy of the window's settings
// in a settings file, and the window set from one. Opening goes the way a
// read does, so the interlocks run as a click would; a file that is refused
// changes nothing.
class SettingsFileActions : public QObject
{
    Q_OBJECT

public:
    enum class Purpose { Save, Open };
    // Asks the user for a file; empty when they cancel.
    using FileChooser = std::function<QString(QWidget *parent, Purpose purpose)>;

    static const QString FileFilter;

    explicit SettingsFileActions(TMain_Form &window);
    ~SettingsFileActions() override;

    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *openButton() const { return m_openButton; }

    // Replaceable for tests: the file dialogs and where refusals are shown.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }

    void saveSettings();
    void openSettings();

private:
    bool mayStart() const;
    static QString askWithDialog(QWidget *parent, Purpose purpose);

    TMain_Form &m_window;
    QPushButton *m_saveButton;
    QPushButton *m_openButton;
    FileChooser m_chooser;
    std::unique_ptr<MessageSink> m_defaultSink;
    MessageSink *m_sink;
};
