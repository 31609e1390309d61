#pragma once
// Four buttons that move a data source's working copy: first, prior, next,
// last. The first two are enabled away from the start of the list, the last
// two away from its end.
#include "data/ClientDataset.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const { return m_source; }

    QToolButton* nbFirst() const { return m_first; }
    QToolButton* nbPrior() const { return m_prior; }
    QToolButton* nbNext() const { return m_next; }
    QToolButton* nbLast() const { return m_last; }

signals:
    // After the dataset moved through a button ("nbFirst", "nbPrior"...).
    void clicked(const QString& buttonName);

private:
    void updateButtons();
    void press(QToolButton* button);

    QPointer<DataSource> m_source;
    QPointer<ClientDataset> m_connected;
    QToolButton* m_first;
    QToolButton* m_prior;
    QToolButton* m_next;
    QToolButton* m_last;
};
