#pragma once

// The staff ranking: per user, the entries and exits registered in a period,
// the entries read from a photo and the amount charged on exits.

#include "domain/enums/enums.h"
#include "domain/models/instante.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace vallora {

// One movement, with the instants at which its ends were registered.
struct RegistroRanking {
    QString autorEntradaId;
    Instante entrada;
    std::optional<QString> autorSaidaId;
    std::optional<Instante> saida;
    std::optional<qint64> valorCobrado;
    bool porFoto = false;

    friend bool operator==(const RegistroRanking&, const RegistroRanking&) = default;
};

struct LinhaRanking {
    QString usuarioId;
    int entradas = 0;
    int saidas = 0;
    qint64 cobrado = 0;
    int entradasPorFoto = 0;

    friend bool operator==(const LinhaRanking&, const LinhaRanking&) = default;
};

class CalculadoraRanking {
public:
    // One row per user counted or listed in `usuarios`: first the authors of
    // entries in the order first counted, then those of exits, then the rest
    // of `usuarios`. The period includes `inicio` and excludes `fim`.
    static QList<LinhaRanking> calcular(const Instante& fim, const Instante& inicio,
                                        const QList<RegistroRanking>& registros,
                                        const QStringList& usuarios);
    // The rows sorted by `ordem`; ties go by the lower-cased name.
    static QList<LinhaRanking> ordenar(const QList<LinhaRanking>& linhas, OrdemRanking ordem,
                                       const std::function<QString(const QString&)>& nomeDe);
};

} // namespace vallora
