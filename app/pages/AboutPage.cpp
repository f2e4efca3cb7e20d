#include "AboutPage.h"

#include "AppIcon.h"
#include "PageParts.h"
#include "UiTexts.h"
#include "WidgetFactory.h"

#include <QLabel>
#include <QVBoxLayout>

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    constexpr int IconSize = 32;
    setObjectName(QStringLiteral("TabSheet8"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    QFrame *panel = WidgetFactory::frame(QStringLiteral("PanelAbout"), this, QFrame::Panel);
    WidgetFactory::keepSunkenEdgesVisible(panel);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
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
