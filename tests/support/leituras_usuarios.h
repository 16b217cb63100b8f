#pragma once

// Users' records read by hand: a screen's name look-ups held until the test
// answers them, one promise per call, so a test can make an older look-up
// finish after a newer one.

#include "database/tables/estacionamentos.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vallora::teste {

class LeiturasManuais {
public:
    using Leitor = std::function<QFuture<std::optional<Usuario>>(const QString& id)>;

    Leitor leitor() {
        return [this](const QString& id) {
            auto p = std::make_shared<QPromise<std::optional<Usuario>>>();
            p->start();
            _pendentes.emplace_back(id, p);
            ++chamadas[id];
            return p->future();
        };
    }
    bool pendente(const QString& id) const {
        return std::any_of(_pendentes.begin(), _pendentes.end(),
                           [&](const auto& par) { return par.first == id; });
    }
    // Answers the oldest pending read of `id` (the newest with `ultima`).
    void responder(const QString& id, const QString& nome, bool ultima = false) {
        auto mesmo = [&](const auto& par) { return par.first == id; };
        auto it = std::find_if(_pendentes.begin(), _pendentes.end(), mesmo);
        if (ultima && it != _pendentes.end())
            it = std::prev(std::find_if(_pendentes.rbegin(), _pendentes.rend(), mesmo).base());
        ASSERT_NE(it, _pendentes.end()) << id.toStdString();
        auto p = it->second;
        _pendentes.erase(it);
        Usuario u;
        u.id = id;
        u.nome = nome;
        p->addResult(std::optional<Usuario>(u));
        p->finish();
        QCoreApplication::processEvents();
    }
    std::map<QString, int> chamadas;

private:
    std::vector<std::pair<QString, std::shared_ptr<QPromise<std::optional<Usuario>>>>> _pendentes;
};

} // namespace vallora::teste
