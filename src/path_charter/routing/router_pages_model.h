#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

namespace vallora {

class PathCharterRouter;

// The router's pages, bottom first, as a list model for the QML page host.
// Rows follow the pages by id: a push inserts one row, a pop removes one, a
// redirect replaces one; a page that stays keeps its row (and its delegate).
class RouterPagesModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        GateRole,
        TransitionRole,
        ForwardMsRole,
        ReverseMsRole,
        TopRole,
    };

    explicit RouterPagesModel(PathCharterRouter* router, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList& ids() const noexcept { return _ids; }

signals:
    void countChanged();

private:
    void atualizar();

    QPointer<PathCharterRouter> _router;
    QStringList _ids;
};

} // namespace vallora
