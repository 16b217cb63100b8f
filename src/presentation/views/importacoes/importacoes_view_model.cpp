/*
 * Turns the recorded imports into display lines. Each list the live query delivers starts one
 * `_montar`, which parses the stored summaries, gets the authors' names through `_nome` and then
 * publishes to `itens`, `_lista` and `carregando`. Builds can overlap while names are awaited, so
 * a turn from `_montagens` decides which one may publish. The name cache `_nomes` is shared by
 * these builds.
 */
#include "presentation/views/importacoes/importacoes_view_model.h"

#include "database/daos/backup_dao.h"
#include "database/daos/usuario_dao.h"
#include "packages/view_model/ao_vivo.h"
#include "presentation/views/backup/textos_resumo.h"
#include "shared/formatters/formatadores.h"
#include "shared/navigation/navegador_com_anuncios.h"

namespace vallora {

namespace {

const QString kSemNome = QStringLiteral("—");

// Gives an invalid QVariant when the entry has no readable summary. `ler` is a plain function
// pointer, so the lambdas passed here cannot capture anything.
QVariant papelResumo(const ItemImportacao& i, QVariant (*ler)(const LinhasResumo&)) {
    return i.resumo ? ler(linhasResumoHistorico(*i.resumo)) : QVariant();
}

} // namespace

std::optional<ResumoImportacao> lerResumo(const QString& texto) {
    // A throw from the parser or from `fromJson` ends as none, so one unreadable record loses its
    // own summary and not the whole list.
    try {
        const Json j = Json::parse(texto.toStdString());
        if (!j.is_object())
            return std::nullopt;
        return ResumoImportacao::fromJson(j);
    } catch (...) {
        return std::nullopt;
    }
}

QString ItemImportacao::linhaResumo() const {
    // The qualification is needed: inside this member the plain name finds the member itself,
    // which takes no argument.
    return vallora::linhaResumo(resumo);
}

QString ItemImportacao::titulo() const {
    return rotulo(registro.origem) + QStringLiteral(" · ") + Formatadores::dataHora(registro.importadoEm);
}

QString ItemImportacao::subtitulo() const {
    return nomeUsuario + QStringLiteral(" · ") + linhaResumo();
}

QString ItemImportacao::conteudo() const {
    return QStringLiteral("Conteúdo: ") + registro.hashArquivo.left(12) + QStringLiteral("…");
}

ImportacoesViewModel::ImportacoesViewModel(const BackupDao& backupDao,
                                           const UsuarioDao& usuarioDao,
                                           NavegadorComAnuncios* navigator, QObject* parent)
    : ImportacoesViewModel(
          backupDao, [&usuarioDao](const QString& id) { return usuarioDao.obter(id); }, parent) {
    // A delegating constructor cannot initialise members itself, so the navigator is set after the
    // other constructor has run. The lambda above holds `usuarioDao` by reference, so that object
    // must outlive this one.
    _navigator = navigator;
}

void ImportacoesViewModel::voltar() {
    if (_navigator)
        _navigator->voltar();
}

ImportacoesViewModel::ImportacoesViewModel(const BackupDao& backupDao, LeitorUsuario lerUsuario,
                                           QObject* parent)
    : ViewModel(parent)
    , _lerUsuario(std::move(lerUsuario))
    , _lista([](const ItemImportacao& i) { return i.registro.id; },
             {{"importacaoId", [](const ItemImportacao& i) { return QVariant(i.registro.id); }},
              {"wifi",
               [](const ItemImportacao& i) {
                   return QVariant(i.registro.origem == OrigemImportacao::wifi);
               }},
              {"titulo", [](const ItemImportacao& i) { return QVariant(i.titulo()); }},
              {"subtitulo", [](const ItemImportacao& i) { return QVariant(i.subtitulo()); }},
              {"legivel", [](const ItemImportacao& i) { return QVariant(i.resumo.has_value()); }},
              {"novos",
               [](const ItemImportacao& i) {
                   return papelResumo(i, [](const LinhasResumo& l) { return QVariant(l.novos); });
               }},
              {"porTipo",
               [](const ItemImportacao& i) {
                   return papelResumo(i,
                                      [](const LinhasResumo& l) { return QVariant(l.porTipo); });
               }},
              {"iguais",
               [](const ItemImportacao& i) {
                   return papelResumo(i, [](const LinhasResumo& l) { return QVariant(l.iguais); });
               }},
              {"conflitos",
               [](const ItemImportacao& i) {
                   return papelResumo(i,
                                      [](const LinhasResumo& l) { return QVariant(l.conflitos); });
               }},
              {"conferir",
               [](const ItemImportacao& i) {
                   return papelResumo(i,
                                      [](const LinhasResumo& l) { return QVariant(l.conferir); });
               }},
              {"conteudo", [](const ItemImportacao& i) { return QVariant(i.conteudo()); }}},
             this) {
    assinar(aoVivo(backupDao, &BackupDao::observarHistorico),
            [this](const QList<BackupImportacao>& registros) {
                _montagem = rodar([this, registros] { return _montar(registros); });
            });
}

QCoro::Task<void> ImportacoesViewModel::_montar(QList<BackupImportacao> registros) {
    // Taken before the first suspension, so turns follow the order of delivery.
    const CargaMaisRecente::Vez vez = _montagens.iniciar();
    QList<ItemImportacao> novos;
    novos.reserve(registros.size());
    for (BackupImportacao& r : registros) {
        std::optional<ResumoImportacao> resumo = lerResumo(r.resumo);
        // Names are read one at a time: with an empty cache, ten entries by one author cost one
        // read, as the first fills the cache for the other nine. `r.autorId` has to be used before
        // `r` is moved below.
        QString nome = co_await _nome(r.autorId);
        novos.append(ItemImportacao{std::move(r), std::move(resumo), std::move(nome)});
    }
    // A newer list arrived while this one read its names: that one wins.
    if (!vez.atual())
        co_return;
    // `itens` gets a copy first because the next line moves `novos` away. `carregando` falls last,
    // when the lines are already in place.
    itens().definir(novos);
    _lista.definir(std::move(novos));
    carregando().definir(false);
}

QCoro::Task<QString> ImportacoesViewModel::_nome(QString id) {
    if (const auto it = _nomes.constFind(id); it != _nomes.constEnd())
        co_return *it;
    QFuture<std::optional<Usuario>> leitura = _lerUsuario(id);
    const std::optional<Usuario> usuario = co_await aguardar(leitura);
    const QString nome = usuario ? usuario->nome : kSemNome;
    // A missing user is cached as "—" too, so later builds do not look that id up again.
    _nomes.insert(id, nome);
    co_return nome;
}

} // namespace vallora
