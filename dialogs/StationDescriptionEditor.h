// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/StationDescription.h"

#include <QGroupBox>

#include <array>

class QKeyEvent;
class QLineEdit;
class QSpinBox;

// The station description as fields: the station's name and, for each
// output, what it drives and its operate and release times. It takes only
// what a settings file can hold (the lengths, no control character, no
// "#"), says each edit at once and knows nothing of where the description
// is kept.
class StationDescriptionEditor : public QGroupBox
{
    Q_OBJECT

public:
    // The switching time boxes' value for "not given", shown as NotGiven.
    static constexpr int NoTime = -1;
    static const QString NotGiven;

    explicit StationDescriptionEditor(QWidget *parent = nullptr);

    // The fields' description, texts as a file keeps them (spaces run together).
    StationDescription description() const;
    // Sets the fields, saying nothing; fields that already say it are left
    // as they are, so the one being typed in keeps its cursor.
    void showDescription(const StationDescription &description);

    QLineEdit *stationNameEdit() const { return m_station; }
    QLineEdit *drivesEdit(int output) const { return m_outputs[output - 1].drives; }
    QSpinBox *operateBox(int output) const { return m_outputs[output - 1].operate; }
    QSpinBox *releaseBox(int output) const { return m_outputs[output - 1].release; }
    // The first and the last field, for the window's tab order.
    QWidget *firstField() const;
    QWidget *lastField() const;

signals:
    void edited(const StationDescription &description);

protected:
    // Enter in a field ends nothing: every edit is already taken.
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct OutputFields
    {
        QLineEdit *drives = nullptr;
        QSpinBox *operate = nullptr;
        QSpinBox *release = nullptr;
    };

    QLineEdit *makeTextField(const QString &name, const QString &accessibleName, int maxLength);
    QSpinBox *makeTimeBox(const QString &name, const QString &accessibleName);
    void tellEdited();

    QLineEdit *m_station;
    std::array<OutputFields, SequencerSettings::OutputCount> m_outputs;
    bool m_showing = false;
};
