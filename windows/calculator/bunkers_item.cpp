/*
 * Fills a calculator window's two storm motions from the level texts typed in it. Triggering the
 * menu item runs fillBunkersStorms, which gathers each level's direction and speed, passes them to
 * bunkersStormTexts and writes the motions into the four fields after the levels. When the status
 * is not Done, badField selects the field that the warning names and that then gets the focus, and
 * no field is changed.
 */
#include "bunkers_item.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <string>
#include <vector>

#include "kinematics/bunkers_motion.hpp"
#include "report/calculate.hpp"
#include "text/field_captions.hpp"

namespace ventolux {

namespace {

// The refusal Calculate would give for the same field, in its words.
QString refusalText(ElevationCategory category, const BunkersTexts& storms, const QString& fieldText) {
    const std::string caption = fieldCaption(category, storms.badField);
    if (storms.status == BunkersStatus::Incomplete) {
        return QStringLiteral("The %1 field is empty: the storm motions need every level's direction and speed.")
            .arg(QString::fromStdString(caption));
    }
    CalculateOutcome refusal;
    refusal.status = CalculateStatus::NotANumber;
    refusal.fieldIndex = storms.badField;
    refusal.subject = caption;
    refusal.text = fieldText.toStdString();
    return QString::fromStdString(refusal.message());
}

}  // namespace

void addBunkersItem(QMenu* tools, QWidget* window, ElevationCategory category, const QList<QLineEdit*>& fields) {
    QAction* item = tools->addAction(QStringLiteral("Bunkers storm motions"));
    item->setObjectName(QStringLiteral("mnuBunkers"));
    // The window is the connection's context, so the lambda is no longer called once the window is
    // gone. The list is captured by value, since the click comes long after this call has
    // returned.
    QObject::connect(item, &QAction::triggered, window,
                     [window, category, fields] { fillBunkersStorms(window, category, fields); });
}

void fillBunkersStorms(QWidget* window, ElevationCategory category, const QList<QLineEdit*>& fields) {
    const int levels = levelCount(category);
    std::vector<DirSpeedTexts> levelTexts(static_cast<std::size_t>(levels));
    for (int i = 0; i < levels; ++i) {
        // Level i has its direction at 2i and its speed at 2i + 1.
        levelTexts[static_cast<std::size_t>(i)] = {fields[2 * i]->text().toStdString(),
                                                   fields[2 * i + 1]->text().toStdString()};
    }
    const BunkersTexts storms = bunkersStormTexts(category, levelTexts);
    if (storms.status != BunkersStatus::Done) {
        QLineEdit* atFault = fields[storms.badField];
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Oh no!"), refusalText(category, storms, atFault->text()),
                        QMessageBox::Ok, window);
        // Blocks until the box is closed, so the focus is set afterwards.
        box.exec();
        atFault->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Storm 1 and Storm 2 follow the levels in the chain.
    for (int storm = 0; storm < 2; ++storm) {
        // With 5 levels, for example, Storm 1 takes fields 10 and 11 and Storm 2 takes 12 and 13,
        // so the list must hold at least 2 * levels + 4 fields.
        fields[2 * levels + 2 * storm]->setText(QString::fromStdString(storms.storms[storm].dirText));
        fields[2 * levels + 2 * storm + 1]->setText(QString::fromStdString(storms.storms[storm].speedText));
    }
}

}  // namespace ventolux
