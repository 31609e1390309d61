/*
 * Keeps a QTableView over a DatasetModel in step with a ClientDataset's current row, in both
 * directions. followDataset selects line recNo-1 whenever the dataset's current row or state
 * changes, or the model is reset or gains or loses rows. currentChanged moves the dataset to the
 * line the user picked. m_syncing is set while either direction runs, so its echo from the other
 * side is ignored. m_removingRows blocks currentChanged between rowsAboutToBeRemoved and
 * rowsRemoved. Dataset rows are 1-based and model rows are 0-based throughout.
 */
#include "widgets/DBGrid.h"

#include "widgets/FieldLink.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Passes each cell's style option to the grid's rowStyleHook. On the selected row, a brush or text
// colour the hook changed is copied into the Highlight and HighlightedText roles for both Active
// and Inactive, because the style paints the selected row with those roles.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_grid->rowStyleHook)
            return;
        const bool selected = option->state & QStyle::State_Selected;
        const QColor textBefore = option->palette.color(QPalette::Text);
        const QBrush brushBefore = option->backgroundBrush;
        // Model row 0 is passed as recNo 1.
        m_grid->rowStyleHook(index.row() + 1, selected, *option);
        if (!selected)
            return;
        // Styles paint a selected cell with the highlight roles.
        if (option->backgroundBrush != brushBefore && option->backgroundBrush.style() != Qt::NoBrush) {
            option->palette.setBrush(QPalette::Active, QPalette::Highlight, option->backgroundBrush);
            option->palette.setBrush(QPalette::Inactive, QPalette::Highlight, option->backgroundBrush);
        }
        const QColor textAfter = option->palette.color(QPalette::Text);
        if (textAfter != textBefore) {
            option->palette.setColor(QPalette::Active, QPalette::HighlightedText, textAfter);
            option->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, textAfter);
        }
    }

private:
    DBGrid* m_grid;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), m_model(new DatasetModel(this))
{
    setModel(m_model);
    setItemDelegate(new RowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place until setReadOnly(false) sets edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab leaves the grid like any other control
    setWordWrap(false);
    verticalHeader()->hide();
    // Fixed row heights: nothing is measured per row, so 100 000 rows cost
    // no more than a screenful.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each line's height is the font height plus 6 pixels; a 16-pixel font gives 22-pixel lines.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // Column widths kept in the model's columns are set on the view again after each reset, and
    // the selection is moved back to the current row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        followDataset();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBGrid::followDataset);
    // Clears the flag set in rowsAboutToBeRemoved, then selects the line of the row the working
    // copy chose.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_removingRows = false;
        followDataset();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        emit rowDoubleClicked(idx.row() + 1);
    });
}

DBGrid::~DBGrid() = default;

ClientDataset* DBGrid::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

void DBGrid::setDataSource(DataSource* ds)
{
    m_source = ds;
    ClientDataset* d = dataset();
    // The two dataset signals are connected only when widgets::follow returns true; the model is
    // given the dataset either way.
    if (widgets::follow(m_connected, d, this)) {
        connect(d, &ClientDataset::currentChanged, this, &DBGrid::followDataset);
        connect(d, &ClientDataset::stateChanged, this, &DBGrid::followDataset);
    }
    m_model->setDataset(d);
}

void DBGrid::addColumn(const QString& field, const QString& title, int width, bool boldTitle)
{
    m_model->addColumn(field, title, width, boldTitle);
    // The new column is the last one, so with three columns its index is 2.
    setColumnWidth(int(m_model->columns().size()) - 1, width);
}

void DBGrid::clearColumns() { m_model->clearColumns(); }

void DBGrid::setReadOnly(bool ro)
{
    m_model->setReadOnly(ro);
    setEditTriggers(ro ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

bool DBGrid::isReadOnly() const { return m_model->isReadOnly(); }

void DBGrid::applyColumnWidths()
{
    const auto& cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i)
        setColumnWidth(i, cols[i].width);
}

void DBGrid::followDataset()
{
    // While the grid itself is moving the dataset, the dataset's own notices must not move the
    // selection in the middle of the move.
    if (m_syncing)
        return;
    ClientDataset* ds = dataset();
    if (!ds || ds->controlsDisabled())
        return;
    const int row = ds->isActive() ? ds->recNo() - 1 : -1;
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0) {
        if (selectionModel())
            selectionModel()->clearSelection();
        return;
    }
    // The line is already current and selected, so nothing is done and the view is not scrolled.
    if (currentIndex().row() == row && selectionModel()->isRowSelected(row, {}))
        return;
    m_syncing = true;
    // Keeps the current cell's column so that the horizontal position stays; 0 when there is no
    // current cell.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex idx = m_model->index(row, column);
    // This raises currentChanged, which returns at once because m_syncing is set.
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
    m_syncing = false;
}

void DBGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The working copy has dropped the rows already: the line the view moves
    // to now is counted before the removal and names another row. The grid
    // follows the working copy's own choice once the rows are gone.
    m_removingRows = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || m_removingRows || !current.isValid())
        return;
    ClientDataset* ds = dataset();
    // If the dataset is already on the picked row, no move is made.
    if (!ds || !ds->isActive() || ds->recNo() == current.row() + 1)
        return;
    m_syncing = true;
    try {
        ds->moveTo(current.row() + 1);
    } catch (...) {
        // Cleared before the rethrow, so that the deferred followDataset and later moves are not
        // blocked.
        m_syncing = false;
        // Whatever refused the move, the line shown must be the current row.
        QTimer::singleShot(0, this, &DBGrid::followDataset);
        throw;
    }
    m_syncing = false;
    // The dataset may not have gone exactly where asked.
    if (ds->recNo() != current.row() + 1)
        QTimer::singleShot(0, this, &DBGrid::followDataset);
}

void DBGrid::focusInEvent(QFocusEvent* e)
{
    // entered() is emitted only when the grid goes from outside to inside.
    const bool entering = !m_inside;
    m_inside = true;
    QTableView::focusInEvent(e);
    if (entering)
        emit entered();
}

void DBGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    // A focus loss whose reason widgets::isWindowFocusReason accepts leaves m_inside set. When
    // focus returns, no second entered() is emitted, and no exited() is emitted in between.
    if (widgets::isWindowFocusReason(e->reason()) || !m_inside)
        return;
    m_inside = false;
    emit exited();
}
