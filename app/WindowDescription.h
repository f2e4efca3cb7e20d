// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/StationDescription.h"

#include <QObject>

// The one copy of the station description the window works with: the
// "Timing Chart" window's fields edit it, the chart draws it, the settings
// files and the kept transfers carry it. It is not settings: nothing here
// is sent to the sequencer, and a change of it changes no setting.
class WindowDescription : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const StationDescription &current() const { return m_description; }
    // Says changed only when the description is another one.
    void set(const StationDescription &description);

signals:
    void changed(const StationDescription &description);

private:
    StationDescription m_description;
};
