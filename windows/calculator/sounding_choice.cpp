#include "sounding_choice.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ventolux {

namespace {

QString fromStd(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString soundingChoiceText(const SoundingLoad& load) {
    const LoadedSounding& s = load.sounding;
    QString text;
    if (s.station.empty() && s.time.empty()) {
        text = QStringLiteral("Sounding at line %1").arg(s.line);
    } else {
        text = fromStd(s.station);
        if (!s.station.empty() && !s.time.empty()) text += QStringLiteral(", ");
        text += fromStd(s.time) + QStringLiteral(" (line %1)").arg(s.line);
    }
    if (!load.loaded()) text += QStringLiteral(" - cannot be loaded: ") + fromStd(load.refusal->message());
    return text;
}

std::optional<std::size_t> chooseSounding(QWidget* parent, const QString& sourceName,
                                          const std::vector<SoundingLoad>& soundings) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("soundingChoice"));
    dialog.setWindowTitle(QStringLiteral("Choose a sounding"));
    dialog.setModal(true);

    auto* text = new QLabel(
        QStringLiteral("%1 holds %2 soundings. Choose the one to load:").arg(sourceName).arg(soundings.size()),
        &dialog);
    text->setObjectName(QStringLiteral("soundingChoiceText"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("soundingChoiceList"));
    for (const SoundingLoad& load : soundings) list->addItem(soundingChoiceText(load));
    list->setCurrentRow(0);
    // Wide enough for the longest line (a refusal's reason), within reason.
    constexpr int WIDEST = 720;
    list->setMinimumWidth(std::min(WIDEST, list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24));
    text->setBuddy(list);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* load = buttons->addButton(QStringLiteral("Load"), QDialogButtonBox::AcceptRole);
    load->setObjectName(QStringLiteral("soundingChoiceLoad"));
    load->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("soundingChoiceCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(list);
    layout->addWidget(buttons);
    list->setFocus(Qt::OtherFocusReason);

    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

}  // namespace ventolux
