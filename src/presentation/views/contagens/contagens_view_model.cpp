/*
 * Runs the blind count of the yard and the history below it. A live query delivers the past
 * counts, and _montar adds the counters' names before publishing the list. registrar stores the
 * typed number and gets back the count with the yard it was compared with; the result card's texts
 * are all computed on read from that stored result. novaContagem empties the form and the result,
 * while the history stays as it is.
 */
#include "presentation/views/contagens/contagens_view_model.h"

#include "database/daos/usuario_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/placa/placa.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/formatters/formatadores.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

namespace vallora {

QString ItemContagem::titulo() const {
    return QStringLiteral("%1 · contou %2, sistema %3")
        .arg(contagem.resumoDivergencia())
        .arg(contagem.contados)
        .arg(contagem.esperados);
}

QString ItemContagem::subtitulo() const {
    // The note is added only when it has text, so a count without one stays on a single line.
    QString texto = Formatadores::dataHora(contagem.contadoEm) + QStringLiteral(" · ") + nome;
    if (contagem.observacao && !contagem.observacao->isEmpty())
        texto += u'\n' + *contagem.observacao;
    return texto;
}

QString comparacaoContagem(const Contagem& c) {
    return QStringLiteral("Você contou %1 · o sistema indicava %2").arg(c.contados).arg(c.esperados);
}

QString dicaContagem(const Contagem& c) {
    // There is no default branch: a match leaves the switch and gets the closing sentence, which
    // is also the fallback.
    switch (c.situacao()) {
    case SituacaoContagem::sobram:
        return QStringLiteral("Você contou mais veículos do que o sistema indica. Pode haver uma "
                              "entrada que não foi registrada.");
    case SituacaoContagem::faltam:
        return QStringLiteral("O sistema indica mais veículos do que você contou. Pode haver uma "
                              "saída que não foi registrada.");
    case SituacaoContagem::confere:
        break;
    }
    return QStringLiteral("Você contou o mesmo número que o sistema indica.");
}

QString linhaNoPatio(const MovimentacaoDetalhada& m) {
    return QStringLiteral("Vaga %1 · entrou %2")
        .arg(m.vaga.identificador, Formatadores::hora(m.movimentacao.entradaInformadaEm));
}

// _d is declared before _nomes, so it is already filled when the reader is chosen. The fallback
// reader keeps a pointer to the user DAO, which therefore has to outlive this object.
ContagensViewModel::ContagensViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(std::move(dependencias))
    , _nomes(_d.lerUsuario ? _d.lerUsuario
                           : NomesUsuarios::Leitor([dao = &_d.usuarioDao](const QString& id) {
                                 return dao->obter(id);
                             }))
    , _lista([](const ItemContagem& i) { return i.contagem.id; },
             {{"contagemId", [](const ItemContagem& i) { return QVariant(i.contagem.id); }},
              {"confere", [](const ItemContagem& i) { return QVariant(i.confere()); }},
              {"titulo", [](const ItemContagem& i) { return QVariant(i.titulo()); }},
              {"subtitulo", [](const ItemContagem& i) { return QVariant(i.subtitulo()); }}},
             this)
    , _patio([](const MovimentacaoDetalhada& m) { return m.movimentacao.id; },
             {{"movimentacaoId",
               [](const MovimentacaoDetalhada& m) { return QVariant(m.movimentacao.id); }},
              {"placa",
               [](const MovimentacaoDetalhada& m) {
                   return QVariant(Placa::formatar(m.veiculo.placa, m.veiculo.formatoPlaca));
               }},
              {"linha", [](const MovimentacaoDetalhada& m) { return QVariant(linhaNoPatio(m)); }}},
             this) {
    // No id means no filter by user, which the owner gets; an employee's own id limits the query
    // to that person's counts.
    const std::optional<QString> somente =
        ehDono() || !_d.sessao.usuario() ? std::nullopt
                                         : std::optional<QString>(_d.sessao.usuario()->id);
    const QString lote = _d.sessao.estacionamento() ? _d.sessao.estacionamento()->id : QString();
    assinar(aoVivo(_d.contagemDao, &ContagemDao::observar, lote, somente),
            [this](const QList<Contagem>& contagens) {
                // An earlier build may still be waiting for names when this one starts. _montagem
                // then follows the newer one, and _montar itself discards the older result.
                _montagem = rodar([this, contagens] { return _montar(contagens); });
            });
    // The yard model is filled only from here, so registrar and novaContagem just set noSistema.
    connect(&noSistema(), &NotificadorBase::mudou, this,
            [this] { _patio.definir(noSistema().valor()); });
}

bool ContagensViewModel::ehDono() const {
    return _d.sessao.ehDono();
}

QString ContagensViewModel::tituloHistorico() const {
    return ehDono() ? QStringLiteral("Contagens da equipe") : QStringLiteral("Suas contagens");
}

bool ContagensViewModel::confere() {
    // Without a result this is false, the same as for a divergence, so readers have to look at
    // temResultado as well.
    const auto& r = resultado().valor();
    return r && r->situacao() == SituacaoContagem::confere;
}

QString ContagensViewModel::resumo() {
    const auto& r = resultado().valor();
    return r ? r->resumoDivergencia() : QString();
}

QString ContagensViewModel::comparacao() {
    const auto& r = resultado().valor();
    return r ? comparacaoContagem(*r) : QString();
}

QString ContagensViewModel::dica() {
    const auto& r = resultado().valor();
    return r ? dicaContagem(*r) : QString();
}

bool ContagensViewModel::mostrarPatio() {
    return temResultado() && !confere() && !noSistema().valor().isEmpty();
}

// The list is taken by value because the coroutine can be suspended while names are read, after
// the caller's list is gone.
QCoro::Task<void> ContagensViewModel::_montar(QList<Contagem> contagens) {
    // Several lists may be read at once; the newest one is shown.
    const CargaMaisRecente::Vez vez = _montagens.iniciar();
    QList<ItemContagem> novos;
    novos.reserve(contagens.size());
    for (Contagem& c : contagens) {
        // Names are awaited one after the other, which keeps the order of the query. Each wait is
        // a point where a newer list can overtake this one.
        QString nome = co_await _nomes.nome(*this, c.usuarioId);
        novos.append(ItemContagem{std::move(c), std::move(nome)});
    }
    // Checked after the last wait: nothing below suspends, so an overtaken build publishes neither
    // its list nor the end of loading.
    if (!vez.atual())
        co_return;
    // The list first: `total` (NOTIFY itensMudou) reads it.
    _lista.definir(novos);
    itens().definir(std::move(novos));
    carregando().definir(false);
}

QFuture<Desfecho> ContagensViewModel::registrar() {
    return _registrar.executar([this]() -> QCoro::Task<void> {
        bool ok = false;
        // Outer spaces are dropped, so " 12 " gives 12; an empty field, "12a" or a number too
        // large for 64 bits leaves ok false.
        const qint64 numero = contados().texto().trimmed().toLongLong(&ok);
        // Thrown before the DAO is called, so a refused entry stores nothing.
        if (!ok)
            throw RegraNegocioException(QStringLiteral("Informe quantos veículos você contou."));
        const QString lote = _d.sessao.estacionamento()->id;
        // The count and the yard it is compared with come from one transaction.
        QFuture<ContagemRegistrada> gravacao = _d.contagemDao.registrarComPatio(
            numero, lote, observacao().texto(), _d.sessao.usuario()->id);
        ContagemRegistrada r = co_await aguardar(gravacao);
        patioAberto().definir(false);
        // Set before `resultado`: mostrarPatio reads both but is announced only by resultadoMudou,
        // so the yard has to be in place when that signal goes out.
        noSistema().definir(std::move(r.noPatio));
        resultado().definir(std::move(r.contagem));
    });
}

void ContagensViewModel::voltar() {
    if (_d.navigator)
        _d.navigator->voltar();
}

void ContagensViewModel::alternarPatio() {
    patioAberto().definir(!patioAberto().valor());
}

void ContagensViewModel::novaContagem() {
    patioAberto().definir(false);
    // Clearing the result first already hides the yard section, because mostrarPatio needs a
    // result; the vehicles can then go without a signal of their own.
    resultado().definir(std::nullopt);
    noSistema().definir({});
    contados().definirTexto({});
    observacao().definirTexto({});
    _registrar.limparErro();
}

} // namespace vallora
