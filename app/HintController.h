// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The application-wide hint switch: while off no hint shows anywhere (only a
// text field too narrow for its text shows that text whole); while on each
// control's hint shows for the hide delay, on the control and its parts,
// its lines wrapped at a readable width and kept on the screen.
class HintController : public QObject
{
    Q_OBJECT

public:
    // The widest a hint is shown, its frame included: longer hints wrap.
    static constexpr int MaxHintWidth = 600;

    explicit HintController(QObject *parent = nullptr);
    ~HintController() override;

    bool hintsShown() const { return m_shown; }
    void setHintsShown(bool shown);

    int hideDelay() const { return m_hideDelay; }
    void setHideDelay(int milliseconds) { m_hideDelay = milliseconds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_shown = true;
    int m_hideDelay = 10000;
};
