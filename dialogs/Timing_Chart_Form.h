// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"

#include <QDialog>

class QPushButton;
class SequenceChartView;
class StationDescriptionEditor;

// "Timing Chart": the TX and RX sequences of the settings it is given,
// drawn with their totals, and below it the station description's fields,
// which say each edit by their editor's signal. It belongs to the window that opens it, so it
// takes no input while that window is disabled (while a confirmation, a
// transfer or a result window is in charge); it runs no modal loop and
// nothing waits for it. It says by signals which file the user wants.
class TTiming_Chart : public QDialog
{
    Q_OBJECT

public:
    static const QString Caption;

    explicit TTiming_Chart(QWidget *owner);

    void showSettings(const SequencerSettings &settings, const StationDescription &description);
    void showProblem(const QString &problem);

    // Beside the owner the first time, then where the user left it.
    void showBesideOwner();

    SequenceChartView *chart() const { return m_chart; }
    StationDescriptionEditor *descriptionEditor() const { return m_editor; }
    QPushButton *saveSheetButton() const { return m_saveSheet; }
    QPushButton *saveChartButton() const { return m_saveChart; }
    QPushButton *closeButton() const { return m_close; }

signals:
    void sheetToBeSaved();
    void chartToBeSaved();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void growToFitChart();

    SequenceChartView *m_chart;
    StationDescriptionEditor *m_editor;
    QPushButton *m_saveSheet;
    QPushButton *m_saveChart;
    QPushButton *m_close;
    bool m_placed = false;
};

extern TTiming_Chart *Timing_Chart;
