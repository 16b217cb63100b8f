/*
 * Keeps its own list of page ids as the rows and compares it with the router's pages whenever
 * `changed` fires. The row count comes from that list, while cell values are read live from the
 * router page with the same id. Views learn of differences through row signals, so each edit of
 * the list sits between its begin and end call.
 */
#include "path_charter/routing/router_pages_model.h"

#include "path_charter/routing/path_charter_router.h"

namespace vallora {

RouterPagesModel::RouterPagesModel(PathCharterRouter* router, QObject* parent)
    : QAbstractListModel(parent)
    , _router(router) {
    if (_router) {
        for (const auto& pagina : _router->pages())
            _ids.append(pagina.id);
        connect(_router, &PathCharterRouter::changed, this, &RouterPagesModel::atualizar);
    }
}

int RouterPagesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_ids.size());
}

QVariant RouterPagesModel::data(const QModelIndex& index, int role) const {
    if (!_router || !index.isValid() || index.row() >= _ids.size())
        return {};
    // The lookup goes by id, not by row, because mid-update the rows can still differ from the
    // router's pages; an id the router no longer has yields an empty value.
    const QString& id = _ids.at(index.row());
    for (const auto& pagina : _router->pages()) {
        if (pagina.id != id)
            continue;
        switch (role) {
        case IdRole:
            return pagina.id;
        case NameRole:
            return pagina.name;
        case GateRole:
            return QVariant::fromValue<QObject*>(pagina.gate);
        case TransitionRole:
            return pagina.route.transition;
        case ForwardMsRole:
            return pagina.route.forwardMs;
        case ReverseMsRole:
            return pagina.route.reverseMs;
        case TopRole:
            return index.row() == _ids.size() - 1;
        default:
            return {};
        }
    }
    return {};
}

QHash<int, QByteArray> RouterPagesModel::roleNames() const {
    return {{IdRole, "pageId"},
            {NameRole, "name"},
            {GateRole, "gate"},
            {TransitionRole, "transition"},
            {ForwardMsRole, "forwardMs"},
            {ReverseMsRole, "reverseMs"},
            {TopRole, "top"}};
}

void RouterPagesModel::atualizar() {
    QStringList novos;
    // A missing or disposed router counts as having no pages, so the rows are emptied.
    if (_router && !_router->disposed()) {
        for (const auto& pagina : _router->pages())
            novos.append(pagina.id);
    }
    if (novos == _ids) {
        // Same ids, but a page's route or gate may have changed, so all roles are refreshed.
        if (!_ids.isEmpty())
            emit dataChanged(index(0), index(int(_ids.size()) - 1));
        return;
    }
    const int antes = int(_ids.size());
    // Rows of pages that left go first, from the end.
    for (int i = int(_ids.size()) - 1; i >= 0; --i) {
        // Going downwards, a removal shifts only rows already checked.
        if (!novos.contains(_ids.at(i))) {
            beginRemoveRows({}, i, i);
            _ids.removeAt(i);
            endRemoveRows();
        }
    }
    // The pages that stay must keep their order; otherwise start over.
    QStringList ficam;
    for (const QString& id : novos) {
        if (_ids.contains(id))
            ficam.append(id);
    }
    // Rows [a, b] against pages [b, a] differ here and force a reset.
    if (ficam != _ids) {
        beginResetModel();
        _ids = novos;
        endResetModel();
    } else {
        // With [a, b] becoming [a, c], b is already gone, a matches at 0 and c is inserted at 1.
        for (int i = 0; i < novos.size(); ++i) {
            if (i < _ids.size() && _ids.at(i) == novos.at(i))
                continue;
            beginInsertRows({}, i, i);
            _ids.insert(i, novos.at(i));
            endInsertRows();
        }
    }
    if (!_ids.isEmpty())
        emit dataChanged(index(0), index(int(_ids.size()) - 1), {TopRole, GateRole});
    // A one-for-one replacement leaves the count alone and stays silent.
    if (antes != _ids.size())
        emit countChanged();
}

} // namespace vallora
