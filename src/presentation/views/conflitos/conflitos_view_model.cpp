/*
 * Lists the merge conflicts still pending, each with its two versions side by side, and records
 * which version the user picks. A live query delivers the conflicts; `_montar` compares the
 * versions, looks up the authors' names and publishes the cards to both the list model and the
 * state property. A decision only writes through the DAO: the cards change when the query delivers
 * a new list, not in the decision itself.
 */
#include "presentation/views/conflitos/conflitos_view_model.h"

#include "database/daos/backup_dao.h"
#include "database/daos/usuario_dao.h"
#include "domain/enums/enums.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QStringList>

namespace vallora {

namespace {

// One of the differing fields' texts, in their order.
QStringList textos(const QList<CampoDiferente>& campos, QString CampoDiferente::*qual) {
    // Called once per column with a different member pointer. Because the order is kept, the same
    // index in `rotulos`, `atuais` and `outras` refers to the same field.
    QStringList lista;
    for (const CampoDiferente& c : campos)
        lista << c.*qual;
    return lista;
}

QString linhaVersao(const QString& qual, const QString& autor, const QString& quando) {
    return qual + QStringLiteral(": alterada por ") + autor + QStringLiteral(" em ") + quando;
}

} // namespace

ConflitosViewModel::ConflitosViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _lista([](const ItemConflito& i) { return i.conflito.id; },
             {{"conflitoId",
               [](const ItemConflito& i) {
                   return QVariant(i.conflito.id);
               }},
              {"descricao",
               [](const ItemConflito& i) {
                   return QVariant(i.conflito.descricao);
               }},
              {"origem",
               [](const ItemConflito& i) {
                   return QVariant(QStringLiteral("Recebido por ") + rotulo(i.conflito.origem));
               }},
              {"rotulos",
               [](const ItemConflito& i) {
                   return QVariant(textos(i.campos, &CampoDiferente::rotulo));
               }},
              {"atuais",
               [](const ItemConflito& i) {
                   return QVariant(textos(i.campos, &CampoDiferente::atual));
               }},
              {"outras",
               [](const ItemConflito& i) {
                   return QVariant(textos(i.campos, &CampoDiferente::outra));
               }},
              {"linhaAtual",
               [](const ItemConflito& i) {
                   return QVariant(
                       linhaVersao(QStringLiteral("Valendo agora"), i.autorAtual, i.quandoAtual));
               }},
              {"linhaOutra",
               [](const ItemConflito& i) {
                   return QVariant(
                       linhaVersao(QStringLiteral("Outra versão"), i.autorOutra, i.quandoOutra));
               }}},
             this) {
    assinar(aoVivo(_d.backupDao, &BackupDao::observarConflitosPendentes),
            [this](const QList<ConflitoMesclagem>& linhas) {
                // A newer list overtakes a card set still being built.
                const CargaMaisRecente::Vez vez = _cargas.iniciar();
                // The list and its turn are captured by value, since the coroutine outlives this
                // callback.
                rodar([this, linhas, vez] { return _montar(linhas, vez); });
            });
    // A failed decision leaves the conflict pending and says so.
    connect(&_decisao, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (!ok)
            _d.messenger.erro(mensagem);
    });
}

// Takes its parameters by value so that they live in the coroutine's frame across the awaits; the
// loop's references point into that copy.
QCoro::Task<void> ConflitosViewModel::_montar(QList<ConflitoMesclagem> linhas, CargaMaisRecente::Vez vez) {
    QList<ItemConflito> itensNovos;
    for (const ConflitoMesclagem& c : linhas) {
        const VersoesConflito v = compararVersoes(c.versaoAtual, c.versaoAlternativa);
        // The two author names start empty and are filled in below, because each may need a
        // database read.
        ItemConflito item{c, v.campos, {}, v.quandoAtual, {}, v.quandoOutra};
        item.autorAtual = co_await _nome(v.autorAtual);
        item.autorOutra = co_await _nome(v.autorOutra);
        itensNovos.append(item);
    }
    // Checked after the last await and before anything is published, so an overtaken build leaves
    // no trace. `carregando` then stays as it is until the current build finishes.
    if (!vez.atual())
        co_return;
    _lista.definir(itensNovos);
    // An empty list is published too, which clears the cards and ends the loading state.
    itens().definir(itensNovos);
    carregando().definir(false);
}

// Names are cached per id, so an author who appears in many conflicts is normally read once. Two
// overlapping builds may both read the same id; the second insert just replaces the first.
QCoro::Task<QString> ConflitosViewModel::_nome(std::optional<QString> id) {
    if (!id)
        co_return QStringLiteral("—");
    // The cached value is returned before any await, so the iterator is never used after another
    // build has changed the hash.
    if (const auto it = _nomes.constFind(*id); it != _nomes.constEnd())
        co_return *it;
    QFuture<std::optional<Usuario>> leitura = _d.usuarioDao.obter(*id);
    const std::optional<Usuario> usuario = co_await aguardar(leitura);
    const QString nome = usuario ? usuario->nome : QStringLiteral("—");
    // A user who was not found is cached as a dash too, and stays that way for as long as this
    // view model lives.
    _nomes.insert(*id, nome);
    co_return nome;
}

void ConflitosViewModel::voltar() {
    _d.navigator.voltar();
}

QFuture<Desfecho> ConflitosViewModel::manter(const QString& conflitoId) {
    // False keeps the version in force; `usarOutra` passes true to swap in the alternative. Both
    // share `_decisao`, so a failure of either reaches the same notice.
    return _decidir(conflitoId, false);
}

QFuture<Desfecho> ConflitosViewModel::usarOutra(const QString& conflitoId) {
    return _decidir(conflitoId, true);
}

QFuture<Desfecho> ConflitosViewModel::_decidir(const QString& conflitoId, bool trocar) {
    return _decisao.executar([this, conflitoId, trocar]() -> QCoro::Task<void> {
        // Without a signed-in user the decision is still sent, with an empty author id.
        const QString autor = _d.sessao.usuario() ? _d.sessao.usuario()->id : QString();
        QFuture<void> decisao = _d.backupDao.resolverConflito(conflitoId, autor, trocar);
        co_await aguardar(decisao);
        // Reached only if the write succeeded, since a failure is thrown by the await above.
        _d.messenger.sucesso(trocar ? QStringLiteral("Versão trocada.")
                                    : QStringLiteral("Versão mantida."));
    });
}

} // namespace vallora
