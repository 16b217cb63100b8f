#pragma once

// One movement (a stay, open or finished) with its entry, exit and amount,
// and the trail of every audited change made to it. The lot's owner may
// correct the plate, the entry time, the exit time and the amount charged;
// a changed time recomputes the amount with the movement's own price table
// (an entry only once the exit is registered). Both the movement and its
// trail follow the database live, so a correction shows at once.

#include "database/daos/auditoria_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "domain/models/evento_auditoria_detalhado.h"
#include "domain/models/movimentacao_detalhada.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/ao_vivo.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;

// The texts of the detail rows of a movement.
namespace TextosMovimentacao {
// "Vaga A3"; "Carro · entrada manual".
QString tituloVaga(const MovimentacaoDetalhada& m);
QString subtituloVaga(const MovimentacaoDetalhada& m);
// "Entrada 05/01/2026 10:45"; "Por Ana", or "Registrada às 11:05 (informada
// 20min antes) · Ana" when the entry was informed a whole minute or more
// before it was written ("depois" when after).
QString tituloEntrada(const MovimentacaoDetalhada& m);
QString subtituloEntrada(const MovimentacaoDetalhada& m);
// The exit time: the informed one, else the recorded one; none while the
// movement has neither.
std::optional<Instante> horaDaSaida(const Movimentacao& m);
// "Saída 05/01/2026 12:10"; "Registrada às 12:11 · Bia" ("—" without an
// exit author). Empty without an exit time.
QString tituloSaida(const MovimentacaoDetalhada& m);
QString subtituloSaida(const MovimentacaoDetalhada& m);
// "R$ 12,50" (none charged: R$ 0,00); "Permanência 1h 25min". Empty without
// an exit time.
QString tituloValor(const MovimentacaoDetalhada& m);
QString subtituloValor(const MovimentacaoDetalhada& m);
} // namespace TextosMovimentacao

class MovimentacaoViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(std::optional<MovimentacaoDetalhada>, movimentacao, std::nullopt)
    VALLORA_ESTADO_INTERNO(QList<EventoAuditoriaDetalhado>, eventos, {})
    VALLORA_TEXTO(campoPlaca)
    VALLORA_TEXTO(campoValor)
    // True while a correction is being saved: the edit buttons wait.
    VALLORA_ESTADO(bool, corrigindo, false)

    Q_PROPERTY(bool podeCorrigir READ podeCorrigir NOTIFY podeCorrigirMudou)
    // The page's views of the movement (all empty while there is none).
    Q_PROPERTY(bool existe READ existe NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString placa READ placa NOTIFY movimentacaoMudou)
    Q_PROPERTY(bool noPatio READ noPatio NOTIFY movimentacaoMudou)
    Q_PROPERTY(bool temSaida READ temSaida NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString tituloVaga READ tituloVaga NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString subtituloVaga READ subtituloVaga NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString tituloEntrada READ tituloEntrada NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString subtituloEntrada READ subtituloEntrada NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString tituloSaida READ tituloSaida NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString subtituloSaida READ subtituloSaida NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString tituloValor READ tituloValor NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString subtituloValor READ subtituloValor NOTIFY movimentacaoMudou)
    // The trail, newest first (roles `eventoId` and `evento`, the map
    // ItemEventoAuditoria shows).
    Q_PROPERTY(vallora::ModeloListaBase* linhasEventos READ linhasEventos CONSTANT)
    Q_PROPERTY(int totalEventos READ totalEventos NOTIFY eventosMudou)
    Q_PROPERTY(vallora::Acao* corrigirAcao READ corrigirAcao CONSTANT)

public:
    MovimentacaoViewModel(const AuditoriaDao& auditoria, const LogAcessoDao& logAcesso,
                          ScaffoldAppMessenger& messenger, QString movimentacaoId,
                          const MovimentacaoDao& movimentacoes, NavegadorComAnuncios& navigator,
                          Sessao& sessao, const TabelaPrecoDao& tabelasPreco,
                          QObject* parent = nullptr);

    const QString& movimentacaoId() const { return _movimentacaoId; }
    // Only the lot's owner corrects.
    bool podeCorrigir() const;

    // Each correction: a second one while one is being saved is refused; one
    // by anyone but the owner is refused with a notice; a saved one shows
    // "Correção salva e registrada na auditoria.", a broken rule its own
    // sentence, anything else the screen's sentence. The outcome is
    // `sucesso` exactly when it was saved.
    void prepararCorrecaoPlaca();
    QFuture<Desfecho> corrigirPlaca();
    void prepararCorrecaoValor();
    QFuture<Desfecho> corrigirValor();
    // The new times, local.
    QFuture<Desfecho> corrigirEntrada(const Instante& entrada);
    QFuture<Desfecho> corrigirSaida(const Instante& saida);

    // The app bar's back button: the screen below (the history, the exit
    // screen or the audit trail) shows again.
    Q_INVOKABLE void voltar();

    // From the page.
    Q_INVOKABLE void prepararPlacaPelaPagina() { prepararCorrecaoPlaca(); }
    Q_INVOKABLE void prepararValorPelaPagina() { prepararCorrecaoValor(); }
    Q_INVOKABLE void corrigirPlacaPelaPagina() { corrigirPlaca(); }
    Q_INVOKABLE void corrigirValorPelaPagina() { corrigirValor(); }
    Q_INVOKABLE void corrigirEntradaEm(int ano, int mes, int dia, int hora, int minuto);
    Q_INVOKABLE void corrigirSaidaEm(int ano, int mes, int dia, int hora, int minuto);
    // The date and time pickers of a correction (the exit's when `saida`):
    // `primeiro` (1 January of last year) and `ultimo` (today) as {ano, mes,
    // dia}, `inicial` (the value's day, kept within those), `hora` and
    // `minuto` of the value; empty without a movement.
    Q_INVOKABLE QVariant limitesSeletorHorario(bool saida);

    ModeloLista<EventoAuditoriaDetalhado>& linhasDosEventos() { return _linhasEventos; }
    ModeloListaBase* linhasEventos() { return &_linhasEventos; }
    Acao* corrigirAcao() { return &_correcao; }
    int totalEventos() { return int(eventos().valor().size()); }
    bool existe() { return movimentacao().valor().has_value(); }
    QString placa();
    bool noPatio();
    bool temSaida();
    QString tituloVaga();
    QString subtituloVaga();
    QString tituloEntrada();
    QString subtituloEntrada();
    QString tituloSaida();
    QString subtituloSaida();
    QString tituloValor();
    QString subtituloValor();

signals:
    void podeCorrigirMudou();

private:
    // The fields a correction changes; the others keep their stored value.
    using Correcao = CorrecaoMovimentacao;
    // The amount of the stay from `entrada` to `saida` with the movement's
    // own table (or the lot's version in force at `entrada` when it has
    // none); none without a table.
    QCoro::Task<std::optional<qint64>> _recalcular(Movimentacao m, Instante entrada,
                                                    Instante saida);
    // Saves the correction (awaited with `aguardar` by the caller).
    QFuture<Movimentacao> _corrigir(const Correcao& correcao);
    // Runs `corpo` as a correction of the loaded movement: refused without
    // one, and refused with a notice for anyone but the owner.
    QFuture<Desfecho>
    _executar(std::function<QCoro::Task<void>(const MovimentacaoDetalhada&)> corpo);
    // The text of a row for the loaded movement, empty without one.
    QString _texto(QString (*f)(const MovimentacaoDetalhada&));

    QString _movimentacaoId;
    const MovimentacaoDao& _movimentacoes;
    NavegadorComAnuncios& _navigator;
    const TabelaPrecoDao& _tabelasPreco;
    Sessao& _sessao;
    ScaffoldAppMessenger& _messenger;
    ModeloLista<EventoAuditoriaDetalhado> _linhasEventos;
    Acao _correcao;
};

} // namespace vallora
