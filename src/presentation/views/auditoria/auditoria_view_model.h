#pragma once

// The audit trail: the newest events of the database (at most 300), live,
// filtered by the kind of record. Opening it is itself recorded in the
// access log; a movement's event opens that movement's detail.

#include "database/daos/auditoria_dao.h"
#include "domain/enums/enums.h"
#include "packages/view_model/fluxo.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class Sessao;

class AuditoriaViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO_INTERNO(std::optional<EntidadeAuditada>, filtro, std::nullopt)
    VALLORA_ESTADO_INTERNO(QList<EventoAuditoriaDetalhado>, eventos, {})
    VALLORA_ESTADO(bool, carregando, true)
    // The filter's member name, empty for every kind.
    Q_PROPERTY(QString filtroNome READ filtroNome NOTIFY filtroMudou)
    // Roles `eventoId`, `evento` (the map `ItemEventoAuditoria` reads) and
    // `acionavel` (a movement's event).
    Q_PROPERTY(vallora::ModeloListaBase* lista READ lista CONSTANT)

public:
    // The live list of `filtro`'s events (the audit data access object's
    // `observar`; tests hand their own).
    using Observar = std::function<Fluxo<QList<EventoAuditoriaDetalhado>>(const FiltroAuditoria&)>;

    AuditoriaViewModel(const AuditoriaDao& auditoria, const LogAcessoDao& logAcesso,
                       NavegadorComAnuncios& navigator, Sessao& sessao, QObject* parent = nullptr);
    AuditoriaViewModel(Observar observar, const LogAcessoDao& logAcesso,
                       NavegadorComAnuncios& navigator, Sessao& sessao, QObject* parent = nullptr);

    // Sets the filter and subscribes again (also for the same filter).
    void definirFiltro(std::optional<EntidadeAuditada> entidade);
    // From QML: a member name, empty for every kind.
    Q_INVOKABLE void definirFiltroPorNome(const QString& nome);
    static bool podeAbrir(const EventoAuditoria& evento);
    // Opens the movement's detail for a movement's event; nothing otherwise.
    void abrir(const EventoAuditoria& evento);
    // The same by the event's id, among the events listed.
    Q_INVOKABLE void abrirEvento(const QString& eventoId);
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    QString filtroNome();
    ModeloListaBase* lista() { return &_lista; }
    // Subscriptions made so far (tests).
    int inscricoes() const { return _inscricoes; }

    void dispose() override;

private:
    void _observar();

    Observar _observarEventos;
    NavegadorComAnuncios& _navigator;
    std::unique_ptr<Assinatura> _assinatura;
    int _inscricoes = 0;
    ModeloLista<EventoAuditoriaDetalhado> _lista;
};

} // namespace vallora
