#include "sounding_parameters_window.hpp"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "file_dialog.hpp"
#include "file_replace.hpp"
#include "fonts.hpp"
#include "hodograph_painter.hpp"
#include "sounding/analysis.hpp"
#include "sounding/analysis_text.hpp"
#include "sounding/parameter_columns.hpp"

namespace ventolux {

namespace {

const QString CSV_FILE_NAME = QStringLiteral("parameters.csv");

QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString suffix(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return QStringLiteral("l");
        case ElevationCategory::Mid: return QStringLiteral("m");
        case ElevationCategory::High: break;
    }
    return QStringLiteral("h");
}

QString howToLoad(ElevationCategory category) {
    return QStringLiteral(
               "No sounding is loaded into the %1 calculator. Load one there with File > Open sounding... or "
               "File > Paste sounding, or drop a sounding file on the calculator; its figures appear here.")
        .arg(elevationTitle(category));
}

QByteArray csvText(const SoundingAnalysis& analysis, const QString& file) {
    std::vector<std::string> header;
    for (const std::string_view column : parameterColumns()) header.emplace_back(column);
    const QByteArray name = file.toUtf8();
    const std::vector<std::string> row =
        parameterRow(analysis, std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    const std::string text = csvLine(header) + "\n" + csvLine(row) + "\n";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SoundingParametersWindow::SoundingParametersWindow(ElevationCategory category, AnalysisSource analysis,
                                                   SourceName sourceName, QWidget* parent)
    : QWidget(parent, Qt::Window),
      category_(category),
      analysis_(std::move(analysis)),
      sourceName_(std::move(sourceName)) {
    setObjectName(QStringLiteral("parameters") + suffix(category));
    setWindowTitle(QStringLiteral("The Ventolux-Sounding parameters (%1)").arg(elevationTitle(category)));
    setFont(defaultWindowFont());

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("soundingName"));
    heading_->setTextFormat(Qt::PlainText);
    heading_->setWordWrap(true);

    parcels_ = new QTableWidget(3, static_cast<int>(PARCEL_COLUMNS.size()), this);
    parcels_->setObjectName(QStringLiteral("parcelTable"));
    QStringList columns;
    for (const std::string_view column : PARCEL_COLUMNS) columns << fromStd(column);
    parcels_->setHorizontalHeaderLabels(columns);
    parcels_->setVerticalHeaderLabels({QStringLiteral("SB"), QStringLiteral("ML"), QStringLiteral("MU")});
    parcels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parcels_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    parcels_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    parcels_->verticalHeader()->setDefaultSectionSize(parcels_->fontMetrics().height() + 6);
    parcels_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parcels_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parcels_->setSelectionMode(QAbstractItemView::NoSelection);
    parcels_->setFocusPolicy(Qt::NoFocus);
    // Three rows, no room below them.
    parcels_->setFixedHeight(parcels_->horizontalHeader()->sizeHint().height() +
                             3 * parcels_->verticalHeader()->defaultSectionSize() + 2 * parcels_->frameWidth());

    figures_ = new QTreeWidget(this);
    figures_->setObjectName(QStringLiteral("figures"));
    figures_->setColumnCount(2);
    figures_->setHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Value")});
    figures_->setRootIsDecorated(false);
    figures_->setItemsExpandable(false);
    figures_->setSelectionMode(QAbstractItemView::NoSelection);
    figures_->setFocusPolicy(Qt::NoFocus);
    figures_->setIndentation(12);
    figures_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    figures_->header()->setStretchLastSection(true);

    copy_ = new QPushButton(QStringLiteral("Copy as text"), this);
    copy_->setObjectName(QStringLiteral("copyText"));
    copy_->setAutoDefault(false);
    save_ = new QPushButton(QStringLiteral("Save as CSV..."), this);
    save_->setObjectName(QStringLiteral("saveCsv"));
    save_->setAutoDefault(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextFormat(Qt::PlainText);
    connect(copy_, &QPushButton::clicked, this, &SoundingParametersWindow::copyAsText);
    connect(save_, &QPushButton::clicked, this, &SoundingParametersWindow::saveAsCsv);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(parcels_);
    layout->addWidget(figures_, 1);
    layout->addLayout(buttons);

    refresh();
    resize(560, 720);
}

void SoundingParametersWindow::refresh() {
    const SoundingAnalysis* analysis = analysis_();
    status_->clear();
    figures_->clear();
    parcels_->setVisible(analysis != nullptr);
    figures_->setVisible(analysis != nullptr);
    copy_->setEnabled(analysis != nullptr);
    save_->setEnabled(analysis != nullptr);
    if (analysis == nullptr) {
        heading_->setText(howToLoad(category_));
        return;
    }
    const QString source = sourceName_();
    heading_->setText((source.isEmpty() ? QString() : source + QStringLiteral("\n")) + fromStd(stationLine(*analysis)));

    const auto rows = parcelRows(*analysis);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(PARCEL_COLUMNS.size()); ++c) {
            auto* item =
                new QTableWidgetItem(fromStd(rows[static_cast<std::size_t>(r)].values[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            parcels_->setItem(r, c, item);
        }
    }

    QFont bold = figures_->font();
    bold.setBold(true);
    for (const FigureSection& section : figureSections(*analysis)) {
        auto* top = new QTreeWidgetItem(figures_, {fromStd(section.title)});
        top->setFont(0, bold);
        top->setFirstColumnSpanned(true);
        for (const FigureRow& row : section.rows) {
            const QString label = (row.term ? QStringLiteral("    ") : QString()) + fromStd(row.label);
            new QTreeWidgetItem(top, {label, fromStd(row.value)});
        }
    }
    figures_->expandAll();
}

void SoundingParametersWindow::copyAsText() {
    const SoundingAnalysis* analysis = analysis_();
    if (analysis == nullptr) return;
    QGuiApplication::clipboard()->setText(fromStd(analysisText(*analysis)));
    status_->setText(QStringLiteral("Copied to the clipboard."));
}

void SoundingParametersWindow::saveAsCsv() {
    const SoundingAnalysis* analysis = analysis_();
    if (analysis == nullptr) return;
    const std::optional<QString> path =
        askSavePath(this, QStringLiteral("Save the sounding parameters as CSV"), QStringLiteral("CSV tables (*.csv)"),
                    QStringLiteral("csv"), CSV_FILE_NAME);
    if (!path) return;
    const QString name = QDir::toNativeSeparators(*path);
    if (const auto failure = replaceFile(*path, csvText(*analysis, sourceName_()))) {
        status_->clear();
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("%1 could not be saved: %2").arg(name, *failure), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    status_->setText(QStringLiteral("Saved to %1").arg(name));
}

}  // namespace ventolux
