// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortCompleter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Each row is one port that a name of it starts with the text typed; the
// row is shown with the port's details and puts InsertRole into the
// selector. The rows are chosen here, so MatchRole is the typed text itself.
constexpr int MatchRole = Qt::UserRole + 1;
constexpr int InsertRole = Qt::UserRole + 2;

class InsertingCompleter : public QCompleter
{
public:
    using QCompleter::QCompleter;
    QString pathFromIndex(const QModelIndex &index) const override
    {
        return index.data(InsertRole).toString();
    }
};

// The name of the port that the typed text begins, if any.
QString nameTyped(const SerialPortEntry &port, const QString &typed)
{
    for (const QString &name : port.typedNames()) {
        if (name.startsWith(typed, Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

} // namespace

PortCompleter::PortCompleter(QComboBox *selector)
    : QObject(selector), m_selector(selector), m_model(new QStandardItemModel(this)),
      m_completer(new InsertingCompleter(m_model, this)), m_refreshTimer(new QTimer(this)),
      m_lister([] { return availableSerialPorts(); })
{
    m_completer->setObjectName(QStringLiteral("PortCompleter"));
    m_completer->setCompletionRole(MatchRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_selector->setCompleter(m_completer);
    m_refreshTimer->setInterval(RefreshInterval);
    connect(m_refreshTimer, &QTimer::timeout, this, &PortCompleter::refresh);
    // The line edit's own edit runs before the completer looks at the text,
    // so the rows are those of the text as it now stands.
    connect(m_selector->lineEdit(), &QLineEdit::textEdited, this, &PortCompleter::fillModel);
    // The selector takes the focus for its text field.
    m_selector->installEventFilter(this);
}

QString PortCompleter::selectorText(const Port &port)
{
    // The numbered entries select COM1 to COM255 on Windows.
    if (port.portNumber > 0)
        return QString::number(port.portNumber);
    return port.device;
}

bool PortCompleter::eventFilter(QObject *watched, QEvent *event)
{
    // The completions' own popup takes the focus and gives it back: no
    // new look at the ports for that.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        refresh();
        m_refreshTimer->start();
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        m_refreshTimer->stop();
    }
    return QObject::eventFilter(watched, event);
}

void PortCompleter::refresh()
{
    ++m_lookUps;
    m_ports = m_lister();
    m_networkPorts = m_networkLister ? m_networkLister() : QStringList();
    // An open popup keeps its rows until the next key press.
    if (!m_completer->popup()->isVisible())
        fillModel(m_selector->lineEdit()->text());
}

void PortCompleter::fillModel(const QString &typed)
{
    m_model->clear();
    if (typed.isEmpty())
        return;
    for (const Port &port : m_ports) {
        const QString name = nameTyped(port, typed);
        if (name.isEmpty())
            continue;
        auto *item = new QStandardItem(port.shownLine());
        item->setData(typed, MatchRole);
        item->setData(name == port.stableName ? name : selectorText(port), InsertRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    for (const QString &url : m_networkPorts) {
        if (!url.startsWith(typed, Qt::CaseInsensitive))
            continue;
        auto *item = new QStandardItem(url);
        item->setData(typed, MatchRole);
        item->setData(url, InsertRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}
