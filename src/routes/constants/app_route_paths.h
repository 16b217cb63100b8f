#pragma once

#include <QString>

namespace vallora {

// The app's locations, and the builders screens use to make locations with
// an id in them.
struct AppRoutePaths {
    static inline const QString splash = QStringLiteral("/splash");
    static inline const QString onboarding = QStringLiteral("/onboarding");
    static inline const QString inicio = QStringLiteral("/inicio");
    static inline const QString planta = QStringLiteral("/planta");
    static inline const QString entrada = QStringLiteral("/entrada/:vagaId");
    static inline const QString capturaPlaca = QStringLiteral("/captura-placa");
    static inline const QString saida = QStringLiteral("/saida/:movimentacaoId");
    static inline const QString historico = QStringLiteral("/historico");
    static inline const QString mais = QStringLiteral("/mais");
    static inline const QString movimentacao = QStringLiteral("/movimentacao/:id");
    static inline const QString precos = QStringLiteral("/precos");
    static inline const QString auditoria = QStringLiteral("/auditoria");
    static inline const QString configuracoes = QStringLiteral("/configuracoes");
    static inline const QString sincronizar = QStringLiteral("/sincronizar");
    static inline const QString equipe = QStringLiteral("/equipe");
    static inline const QString ranking = QStringLiteral("/ranking");
    static inline const QString contagens = QStringLiteral("/contagens");
    static inline const QString reservas = QStringLiteral("/reservas");
    static inline const QString lembretes = QStringLiteral("/lembretes");
    static inline const QString turnos = QStringLiteral("/turnos");
    static inline const QString mensalistas = QStringLiteral("/mensalistas");
    static inline const QString relatorios = QStringLiteral("/relatorios");
    static inline const QString importacoes = QStringLiteral("/importacoes");
    static inline const QString conflitos = QStringLiteral("/conflitos");
    static inline const QString backup = QStringLiteral("/backup");

    // "/movimentacao/" and the id encoded as a URI component.
    static QString movimentacaoDetalhe(const QString& id);
    // "/saida/" and the id encoded as a URI component.
    static QString saidaDe(const QString& movimentacaoId);
    // "/entrada/" and the id encoded as a URI component.
    static QString entradaNaVaga(const QString& vagaId);
    // "/planta?vaga=" and the id encoded as a form query component.
    static QString plantaComDestaque(const QString& vagaId);
};

} // namespace vallora
