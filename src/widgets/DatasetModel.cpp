/*
 * Presents a dataset's records as table rows and a configured list of fields as columns, fetching
 * each cell only when a view asks for it. setDataset follows one dataset and turns its signals
 * into the matching model notifications, falling back to a full reset whenever the counts kept
 * here disagree with the dataset. Model row r is record number r + 1, and each column caches its
 * field's index, refreshed on every reset.
 */
#include "widgets/DatasetModel.h"

#include "widgets/FieldLink.h"

#include <QFont>

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(ClientDataset* ds)
{
    // The same dataset returns early, so its signals are never connected twice.
    if (m_ds == ds)
        return;
    if (widgets::follow(m_ds, ds, this)) {
        connect(ds, &ClientDataset::rowsReset, this, &DatasetModel::onReset);
        connect(ds, &ClientDataset::fieldChanged, this, &DatasetModel::onFieldChanged);
        connect(ds, &ClientDataset::rowInserted, this, &DatasetModel::onRowInserted);
        connect(ds, &ClientDataset::rowRemoved, this, &DatasetModel::onRowRemoved);
        // Cancel drops an inserted row and post may move values: a cheap
        // check keeps the row count honest whatever the dataset reported.
        connect(ds, &ClientDataset::stateChanged, this, &DatasetModel::resync);
        connect(ds, &ClientDataset::currentChanged, this, &DatasetModel::resync);
        // The dataset is going away: forget it and show an empty model at once.
        connect(ds, &QObject::destroyed, this, [this] {
            m_ds = nullptr;
            onReset();
        });
    }
    onReset();
}

void DatasetModel::addColumn(const QString& field, const QString& title, int width, bool boldTitle)
{
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    Column c;
    c.field = field;
    c.title = title.isEmpty() ? field : title;
    c.width = width;
    c.boldTitle = boldTitle;
    m_columns.append(c);
    // Resolved before endInsertColumns, so views never see the new column with a stale index.
    resolveColumns();
    endInsertColumns();
}

void DatasetModel::clearColumns()
{
    beginResetModel();
    m_columns.clear();
    endResetModel();
}

int DatasetModel::datasetRows() const
{
    // A missing or inactive dataset counts as zero rows.
    return m_ds && m_ds->isActive() ? m_ds->recordCount() : 0;
}

void DatasetModel::resolveColumns()
{
    for (Column& c : m_columns)
        c.index = m_ds && m_ds->isActive() ? m_ds->fieldIndex(c.field) : -1;
}

void DatasetModel::onReset()
{
    beginResetModel();
    m_rows = datasetRows();
    resolveColumns();
    endResetModel();
}

void DatasetModel::resync()
{
    const int rows = datasetRows();
    bool columnsMoved = false;
    for (const Column& c : m_columns) {
        const int index = m_ds && m_ds->isActive() ? m_ds->fieldIndex(c.field) : -1;
        // A field whose index moved, appeared or vanished makes the cached indexes stale, and only
        // a reset refreshes them.
        columnsMoved = columnsMoved || index != c.index;
    }
    if (rows != m_rows || columnsMoved) {
        onReset();
        return;
    }
    // The current row may have been edited, posted or cancelled.
    if (m_ds && m_ds->recNo() > 0 && !m_columns.isEmpty())
        emit dataChanged(index(m_ds->recNo() - 1, 0), index(m_ds->recNo() - 1, int(m_columns.size()) - 1));
}

void DatasetModel::onFieldChanged(int column)
{
    if (!m_ds || m_ds->recNo() <= 0 || m_columns.isEmpty())
        return;
    const int row = m_ds->recNo() - 1;
    // A current record beyond the rows already announced cannot be signalled; resync resets first.
    if (row >= m_rows) {
        resync();
        return;
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        // A negative column means every field of the record changed.
        if (column < 0 || m_columns[i].index == column) {
            const QModelIndex idx = index(row, i);
            emit dataChanged(idx, idx);
        }
    }
}

void DatasetModel::onRowInserted(int recNo)
{
    const int rows = datasetRows();
    // Only one new record at a valid position is applied incrementally: with 10 rows known, a
    // dataset of 11 and recNo 11, model row 10 is inserted. Any other combination resets the
    // model.
    if (rows != m_rows + 1 || recNo < 1 || recNo > rows) {
        onReset();
        return;
    }
    beginInsertRows({}, recNo - 1, recNo - 1);
    m_rows = rows;
    endInsertRows();
}

void DatasetModel::onRowRemoved(int recNo)
{
    const int rows = datasetRows();
    // recNo is checked against the old count, because the removed record was within it: with 10
    // rows, recNo 10 and a dataset of 9, model row 9 is removed.
    if (rows != m_rows - 1 || recNo < 1 || recNo > m_rows) {
        onReset();
        return;
    }
    beginRemoveRows({}, recNo - 1, recNo - 1);
    m_rows = rows;
    endRemoveRows();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds || !m_ds->isActive())
        return {};
    const Column& c = m_columns.at(index.column());
    const int recNo = index.row() + 1;
    // A column whose field is missing, or a row past the dataset's count, shows empty.
    if (c.index < 0 || recNo > m_ds->recordCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_ds->displayTextAt(recNo, c.index);
    case Qt::EditRole:
        // The edit role gives the text a user would type, in the form that setData parses back.
        return widgets::editText(m_ds->fieldDefs().at(c.index), m_ds->valueAt(recNo, c.index));
    case Qt::TextAlignmentRole: {
        const FieldType t = m_ds->fieldDefs().at(c.index).type;
        // Numeric fields align right; everything else aligns left.
        if (t == FieldType::Integer || t == FieldType::Double || t == FieldType::Decimal)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, o, role);
    const Column& c = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return c.title;
    if (role == Qt::FontRole && c.boldTitle) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Models start read-only, so cells become editable only after setReadOnly(false).
    if (!m_readOnly && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (m_readOnly || role != Qt::EditRole || !index.isValid() || !m_ds || !m_ds->isActive())
        return false;
    const Column& c = m_columns.at(index.column());
    if (c.index < 0)
        return false;
    const FieldDef& def = m_ds->fieldDefs().at(c.index);
    QVariant v;
    QString error;
    // Text the field cannot hold raises DatasetError with the parse message instead of returning
    // false.
    if (!widgets::parseText(def, value.toString(), &v, &error))
        throw DatasetError(error);
    // The edited cell's record becomes current and, from browse state, enters edit before the
    // value is set.
    if (m_ds->recNo() != index.row() + 1)
        m_ds->moveTo(index.row() + 1);
    if (m_ds->state() == ClientDataset::Browse)
        m_ds->edit();
    m_ds->setValue(def.name, v);
    return true;
}
