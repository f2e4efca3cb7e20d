// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/AboutPage.h"

#include "app/AppIcon.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "widgets/WidgetFactory.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds the page top to bottom inside a sunken panel: the icon, then the title, author and
// freeware headings, each in its own colour.
AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    // The pixel size passed to AppIcon::pixmap for the icon.
    constexpr int IconSize = 32;
    setObjectName(QStringLiteral("TabSheet8"));
    QFrame *panel = nullptr;
    QVBoxLayout *column = PageParts::panelColumn(this, QStringLiteral("PanelAbout"), panel);
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ImageAbout"));
    icon->setPixmap(AppIcon::pixmap(IconSize));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelTitle"), UiTexts::AboutTitle,
                                             panel, Colours::Navy));
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelAuthor"), UiTexts::AboutAuthor,
                                             panel, Colours::Blue));
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelFreeware"),
                                             UiTexts::AboutFreeware, panel, Colours::Black));
    // The stretch takes the spare height, which keeps the icon and headings at the panel's top.
    column->addStretch();
}
