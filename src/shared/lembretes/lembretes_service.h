#pragma once

// Keeps the device's local reminders in line with the yard: it follows the
// session, the reminder settings, the long-stay alert and the live data of
// the lot, and re-plans 500 ms after the last change and every 6 hours.

#include "shared/alerta/alerta_permanencia.h"
#include "shared/lembretes/agendador.h"
#include "shared/lembretes/fontes_lembretes.h"
#include "shared/lembretes/notificador_local.h"
#include "shared/lembretes/preferencias_lembretes.h"
#include "shared/session/sessao.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vallora {

class LembretesService : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds atrasoReplanejamento{500};
    static constexpr std::chrono::milliseconds periodoReplanejamento{std::chrono::hours(6)};

    LembretesService(Sessao& sessao, FontesLembretes fontes, AlertaPermanencia& alerta,
                     PreferenciasLembretes& preferencias, NotificadorLocal& notificador,
                     Agendador& agendador, QObject* parent = nullptr);
    ~LembretesService() override;

    // Starts following the inputs; a second call does nothing.
    void iniciar();
    QFuture<bool> pedirPermissao();
    // Whether the notifier needs the user's permission at all.
    bool exigePermissao() const;

    // The latest inputs of the planner.
    const QList<MovimentacaoDetalhada>& veiculosNoPatio() const { return _veiculos; }
    const std::optional<Instante>& turnoAbertoEm() const { return _turnoAbertoEm; }
    const QStringList& atrasados() const { return _atrasados; }

    // The names of the active customers whose fees are overdue at `agora`.
    static QStringList nomesAtrasados(const QList<MensalistaComPagamentos>& clientes,
                                      const Instante& agora);
    // The planner's settings for the current values.
    ConfigLembretes config() const;

signals:
    // After each re-planning was handed to the notifier (for observers).
    void replanejado(const QList<LembretePlanejado>& lembretes);

private:
    void pedirReinicio();
    void reiniciar();
    void agendarReplanejamento();
    void replanejar();

    Sessao* _sessao;
    FontesLembretes _fontes;
    AlertaPermanencia* _alerta;
    PreferenciasLembretes* _preferencias;
    NotificadorLocal* _notificador;
    Agendador* _agendador;

    std::vector<Inscricao> _inscricoes;
    std::unique_ptr<Agendamento> _pendente;
    std::unique_ptr<Agendamento> _periodico;
    bool _iniciado = false;
    bool _reinicioPedido = false;

    QList<MovimentacaoDetalhada> _veiculos;
    std::optional<Instante> _turnoAbertoEm;
    QStringList _atrasados;
};

} // namespace vallora
