// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/AboutPage.h"

#include "app/AppIcon.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "widgets/WidgetFactory.h"

#include <QLabel>
#include <QVBoxLayout>

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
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
                                             panel, PageParts::Navy));
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelAuthor"), UiTexts::AboutAuthor,
                                             panel, PageParts::Blue));
    column->addWidget(WidgetFactory::heading(QStringLiteral("LabelFreeware"),
                                             UiTexts::AboutFreeware, panel, Qt::black));
    column->addStretch();
}
