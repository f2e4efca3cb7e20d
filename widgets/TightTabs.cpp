// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TightTabs.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTabBar>

namespace {

constexpr int TabPadding = 6; // both sides together
// The focus frame is drawn this many pixels inside the caption area on each side.
constexpr int FocusInset = 3;

class TightTabStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // The style's horizontal tab padding is replaced, so a tab is about its caption's width
        // plus TabPadding.
        if (metric == PM_TabBarTabHSpace)
            return TabPadding;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        // The base style draws only the tab's shape. Its label step is skipped so its wider
        // padding never clips the caption.
        if (element == CE_TabBarTab && tab) {
            QProxyStyle::drawControl(CE_TabBarTabShape, tab, painter, widget);
            drawCaption(*tab, painter, widget);
            return;
        }
        // A style that asks for the label alone gets the same centred caption.
        if (element == CE_TabBarTabLabel && tab) {
            drawCaption(*tab, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    void drawCaption(const QStyleOptionTab &tab, QPainter *painter, const QWidget *widget) const
    {
        QRect area = tab.rect;
        // The chosen tab stands up out of the row, and its caption with it.
        if (tab.state & State_Selected)
            area.setBottom(area.bottom() - pixelMetric(PM_TabBarTabShiftVertical, &tab, widget));
        // The mnemonic letter is underlined, and tabs without State_Enabled get the palette's
        // disabled text.
        drawItemText(painter, area, Qt::AlignCenter | Qt::TextShowMnemonic, tab.palette,
                     tab.state & State_Enabled, tab.text, QPalette::WindowText);
        if (tab.state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the base QStyleOption part (state, palette, direction, font metrics)
            // into the focus option; its rect is replaced next.
            focus.QStyleOption::operator=(tab);
            focus.rect = area.adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

void useTightTabs(QTabBar *tabs)
{
    auto *style = new TightTabStyle;
    // Parented to the tab bar, since setStyle does not take ownership.
    style->setParent(tabs);
    tabs->setStyle(style);
}
