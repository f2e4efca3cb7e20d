// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "render/StationSheet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MessageSink;
class QWidget;
class SettingsPanel;
class TTiming_Chart;
class WindowDescription;
struct TransferReport;

// The timing chart window's link to the main window's settings: it opens
// on openChart, follows every change of the outputs, delays and feedback
// boxes at once (followWindow, on the window's change signal: a click, a
// read, an opened file), and its "Save Sheet..." and "Save Chart..." write
// what the settings panel holds, reported as the settings file actions
// report. The sheet says where those settings came from: the last transfer
// that brought settings or the last file opened, whichever came later, or
// that they were changed in the window since. The station description is
// the window's (WindowDescription): the chart window's fields edit it, and
// every edit is drawn at once, with the settings, whenever they can be
// charted. A child of the chart window.
class TimingChartActions : public QObject
{
    Q_OBJECT

public:
    enum class Purpose { Sheet, Chart };
    // Asks the user for a file; empty when they cancel.
    using FileChooser = std::function<QString(QWidget *parent, Purpose purpose)>;
    // Whether a save may start now.
    using MayStart = std::function<bool()>;

    TimingChartActions(const SettingsPanel &panel, WindowDescription &description,
                       MayStart mayStart, TTiming_Chart &chart);
    ~TimingChartActions() override;

    // Replaceable for tests: the file dialogs and where failures are shown.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }

    void openChart();
    void followWindow();
    void saveSheet();
    void saveChart();

    // Where the panel's settings came from.
    void noteTransfer(const TransferReport &report);
    void noteOpenedFile(const QString &path, const SequencerSettings &settings,
                        const std::optional<SettingsOrigin> &origin);

    StationSheet::Facts sheetFacts() const;

private:
    std::optional<SequencerSettings> windowSettings(QString *problem) const;
    static QString askWithDialog(QWidget *parent, Purpose purpose);

    const SettingsPanel &m_panel;
    WindowDescription &m_description;
    MayStart m_mayStart;
    TTiming_Chart &m_chart;
    FileChooser m_chooser;
    std::unique_ptr<MessageSink> m_defaultSink;
    MessageSink *m_sink;
    // The source and the settings it gave; none when they are not known
    // (an answer that held no settings), so the window's never match.
    StationSheet::Source m_source;
    std::optional<SequencerSettings> m_sourceSettings;
};
