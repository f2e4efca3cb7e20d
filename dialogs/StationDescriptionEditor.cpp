// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StationDescriptionEditor.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

// The text a time box shows in place of its lowest value, NoTime; makeTimeBox also puts it in each
// box's accessible description.
const QString StationDescriptionEditor::NotGiven = QStringLiteral("not given");

namespace {

// Refuses, as typed or pasted, any text a settings file could not hold.
class DescriptionTextValidator : public QValidator
{
public:
    DescriptionTextValidator(int maxLength, QObject *parent)
        : QValidator(parent), m_maxLength(maxLength)
    {
    }

    // Invalid, not Intermediate, makes the line edit refuse the keystroke or paste outright. Any
    // non-empty reason from whyNotText refuses the text; an empty reason accepts it.
    State validate(QString &input, int &) const override
    {
        return StationDescription::whyNotText(input, m_maxLength).isEmpty() ? Acceptable : Invalid;
    }

private:
    int m_maxLength;
};

// Plain text, so a label's text is never read as rich text markup.
QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString outputWord(int output)
{
    // For example, output 2 gives "OUT-2".
    return QStringLiteral("OUT-%1").arg(output);
}

// The file's text: a value's spaces run together, as the file reads them.
QString keptText(const QLineEdit *edit)
{
    // simplified() trims both ends and makes each inner run of whitespace one space, so "  Linear
    // amp " is kept as "Linear amp".
    return edit->text().simplified();
}

std::optional<int> keptTime(const QSpinBox *box)
{
    // NoTime is the box's minimum, so a box at its lowest value reads as no time given.
    if (box->value() == StationDescriptionEditor::NoTime)
        return std::nullopt;
    return box->value();
}

} // namespace

StationDescriptionEditor::StationDescriptionEditor(QWidget *parent)
    : QGroupBox(QStringLiteral("Station description"), parent),
      m_station(makeTextField(QStringLiteral("StationNameEdit"), QStringLiteral("Station name"),
                              StationDescription::StationNameLength))
{
    // The boxes say nothing while they are first set.
    m_showing = true;
    setObjectName(QStringLiteral("StationDescriptionEditor"));
    setAccessibleName(title());
    setAccessibleDescription(QStringLiteral(
        "What each output drives and how long it takes to switch; kept with the settings "
        "files and the history, never sent to the sequencer"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    QLabel *stationLabel =
        makeLabel(QStringLiteral("StationNameLabel"), QStringLiteral("Station:"), this);
    // No buddies here: a screen reader speaks a buddy label in place of the
    // field's own name, and "OUT-2" alone would not say which field it is.
    grid->addWidget(stationLabel, 0, 0);
    // Row 0: the station field spans every output column, 1 to OutputCount, with its label in
    // column 0.
    grid->addWidget(m_station, 0, 1, 1, SequencerSettings::OutputCount);

    const QString rowTexts[] = {QStringLiteral("Drives:"), QStringLiteral("Operate:"),
                                QStringLiteral("Release:")};
    const QString rowNames[] = {QStringLiteral("DrivesLabel"), QStringLiteral("OperateLabel"),
                                QStringLiteral("ReleaseLabel")};
    // The row labels go in rows 2 to 4, matching the drives, operate and release fields below; row
    // 1 holds the output headings.
    for (int row = 0; row < 3; ++row)
        grid->addWidget(makeLabel(rowNames[row], rowTexts[row], this), row + 2, 0);

    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        const QString word = outputWord(output);
        // Object names come from the key, for example "Out3DrivesEdit" and "Out3OperateBox";
        // spoken names come from the word, for example "OUT-3 drives".
        const QString key = QStringLiteral("Out%1").arg(output);
        // Outputs are numbered from 1; m_outputs is indexed from 0.
        OutputFields &fields = m_outputs[output - 1];
        fields.drives =
            makeTextField(key + QStringLiteral("DrivesEdit"), word + QStringLiteral(" drives"),
                          StationDescription::DrivesLength);
        fields.operate = makeTimeBox(key + QStringLiteral("OperateBox"),
                                     word + QStringLiteral(" operate time in milliseconds"));
        fields.release = makeTimeBox(key + QStringLiteral("ReleaseBox"),
                                     word + QStringLiteral(" release time in milliseconds"));
        QLabel *heading = makeLabel(key + QStringLiteral("Heading"), word, this);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 1, output);
        grid->addWidget(fields.drives, 2, output);
        grid->addWidget(fields.operate, 3, output);
        grid->addWidget(fields.release, 4, output);
        // Equal stretch, so the output columns share the spare width evenly.
        grid->setColumnStretch(output, 1);
    }

    // Output by output: what it drives, then its two times.
    QWidget *previous = m_station;
    // The chain starts at the station field and ends at the last output's release box, which
    // lastField returns so the window can carry the order on.
    for (const OutputFields &fields : m_outputs) {
        for (QWidget *field :
             {static_cast<QWidget *>(fields.drives), static_cast<QWidget *>(fields.operate),
              static_cast<QWidget *>(fields.release)}) {
            setTabOrder(previous, field);
            previous = field;
        }
    }
    // Cleared only after every field is built and set, so that only later edits are reported.
    m_showing = false;
}

QLineEdit *StationDescriptionEditor::makeTextField(const QString &name,
                                                   const QString &accessibleName, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setMaxLength(maxLength);
    // The validator is parented to the edit, so it is deleted with it. The length appears twice:
    // maxLength cuts typing, and the validator also checks the other rules.
    edit->setValidator(new DescriptionTextValidator(maxLength, edit));
    // Every text change, typed or made by setText, reaches tellEdited, which stays silent while
    // m_showing is set.
    connect(edit, &QLineEdit::textChanged, this, &StationDescriptionEditor::tellEdited);
    return edit;
}

QSpinBox *StationDescriptionEditor::makeTimeBox(const QString &name, const QString &accessibleName)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setAccessibleDescription(QStringLiteral("0 to %1 ms, or %2 below 0")
                                      .arg(StationDescription::LongestSwitchingTime)
                                      .arg(NotGiven));
    // The lowest value stands for no time: shown, and read out, as NotGiven.
    box->setRange(NoTime, StationDescription::LongestSwitchingTime);
    // At the minimum, the special value text is shown instead of the number and its suffix.
    box->setSpecialValueText(NotGiven);
    box->setSuffix(QStringLiteral(" ms"));
    // Set before valueChanged is connected, so this first value reports nothing.
    box->setValue(NoTime);
    // The box's own text field takes the focus: it says what it sets too.
    if (auto *text = box->findChild<QLineEdit *>())
        text->setAccessibleName(accessibleName);
    // Any value change, including a step back to NoTime, reports the whole description.
    connect(box, &QSpinBox::valueChanged, this, &StationDescriptionEditor::tellEdited);
    return box;
}

QWidget *StationDescriptionEditor::firstField() const
{
    return m_station;
}

QWidget *StationDescriptionEditor::lastField() const
{
    // The last output's release box: the end of the tab chain built in the constructor.
    return m_outputs.back().release;
}

StationDescription StationDescriptionEditor::description() const
{
    // Built fresh on each call from what the fields show now.
    StationDescription description;
    description.station = keptText(m_station);
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        const OutputFields &fields = m_outputs[output - 1];
        // Each output's fields are stored in the order drives, operate, release.
        description.output(output) = {keptText(fields.drives), keptTime(fields.operate),
                                      keptTime(fields.release)};
    }
    return description;
}

void StationDescriptionEditor::showDescription(const StationDescription &description)
{
    m_showing = true;
    const auto showText = [](QLineEdit *edit, const QString &text) {
        // The comparison uses the simplified text. A field showing "a  b" while it is being typed
        // is not rewritten for "a b", so its cursor stays put.
        if (keptText(edit) != text)
            edit->setText(text);
    };
    const auto showTime = [](QSpinBox *box, const std::optional<int> &time) {
        // nullopt becomes NoTime, shown as NotGiven; setValue keeps any other value within the
        // box's range.
        box->setValue(time.value_or(NoTime));
    };
    showText(m_station, description.station);
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        const OutputFields &fields = m_outputs[output - 1];
        const StationDescription::Output &said = description.output(output);
        showText(fields.drives, said.drives);
        showTime(fields.operate, said.operate);
        showTime(fields.release, said.release);
    }
    m_showing = false;
}

void StationDescriptionEditor::tellEdited()
{
    // Silent while the constructor or showDescription sets fields. Otherwise each edit sends the
    // full description.
    if (!m_showing)
        emit edited(description());
}

void StationDescriptionEditor::keyPressEvent(QKeyEvent *event)
{
    // Accepting Return or Enter stops it here, so it never reaches a parent dialog's default
    // button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // All other keys are handled as usual.
    QGroupBox::keyPressEvent(event);
}
