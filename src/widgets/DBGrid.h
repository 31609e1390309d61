#pragma once
// A grid over a data source: one line per row of the working copy, read
// lazily. The selected line follows the dataset's current row, and moving
// the selection moves the dataset.
#include "data/ClientDataset.h"
#include "widgets/DatasetModel.h"

#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const { return m_source; }
    ClientDataset* dataset() const;
    DatasetModel* datasetModel() const { return m_model; }

    // width in pixels; an empty title shows the field name.
    void addColumn(const QString& field, const QString& title, int width, bool boldTitle = false);
    void clearColumns();
    void setReadOnly(bool ro);
    bool isReadOnly() const;

    // Lets a screen paint a row (zebra rows). recNo is 1-based. The hook sets
    // option.backgroundBrush and the palette's Text colour; on the selected
    // row these become the highlight and highlighted-text colours.
    std::function<void(int recNo, bool selected, QStyleOptionViewItem&)> rowStyleHook;

signals:
    void entered();
    void exited();
    void rowDoubleClicked(int recNo);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void followDataset();
    void applyColumnWidths();

    DatasetModel* m_model;
    QPointer<DataSource> m_source;
    QPointer<ClientDataset> m_connected;
    bool m_syncing = false;
    bool m_removingRows = false;
    bool m_inside = false;
};
