// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/StationSheet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MessageSink;
class QWidget;
class TMain_Form;
class TTiming_Chart;
struct SequencerSettings;

// The timing chart window's link to the main window: "Timing Chart..."
// opens it, it follows every change of the outputs, delays and feedback
// boxes at once (a click, a read, an opened file), and its "Save Sheet..."
// and "Save Chart..." write what the main window holds, reported as the
// settings file actions report. The sheet names the port and firmware of
// the last transfer, if there was one. A child of the chart window.
class TimingChartActions : public QObject
{
    Q_OBJECT

public:
    enum class Purpose { Sheet, Chart };
    // Asks the user for a file; empty when they cancel.
    using FileChooser = std::function<QString(QWidget *parent, Purpose purpose)>;

    TimingChartActions(TMain_Form &window, TTiming_Chart &chart);
    ~TimingChartActions() override;

    // Replaceable for tests: the file dialogs and where failures are shown.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }

    void openChart();
    void followWindow();
    void saveSheet();
    void saveChart();

    StationSheet::Facts sheetFacts() const;

private:
    void connectSettingsControls();
    void recordTransfer(bool succeeded);
    bool mayStart() const;
    std::optional<SequencerSettings> windowSettings(QString *problem) const;
    static QString askWithDialog(QWidget *parent, Purpose purpose);

    TMain_Form &m_window;
    TTiming_Chart &m_chart;
    FileChooser m_chooser;
    std::unique_ptr<MessageSink> m_defaultSink;
    MessageSink *m_sink;
    std::optional<StationSheet::LastTransfer> m_lastTransfer;
};
