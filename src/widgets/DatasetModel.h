#pragma once
// A table model over a working copy: one row per record, read lazily from the
// dataset (valueAt/displayTextAt) so that large lists cost nothing up front.
#include "data/ClientDataset.h"

#include <QAbstractTableModel>
#include <QPointer>

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 64;  // pixels
        bool boldTitle = false;
        int index = -1;  // column in the dataset, resolved on reset
    };

    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(ClientDataset* ds);
    ClientDataset* dataset() const { return m_ds; }
    void addColumn(const QString& field, const QString& title, int width, bool boldTitle);
    void clearColumns();
    const QVector<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool isReadOnly() const { return m_readOnly; }

private:
    void resolveColumns();
    int datasetRows() const;
    void onReset();
    void resync();
    void onFieldChanged(int column);
    void onRowInserted(int recNo);
    void onRowRemoved(int recNo);

    QPointer<ClientDataset> m_ds;
    QVector<Column> m_columns;
    int m_rows = 0;
    bool m_readOnly = true;
};
