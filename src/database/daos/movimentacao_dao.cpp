/*
 * Records vehicles entering and leaving a parking lot, corrects those records and reads them back
 * for lists, history and reports. A movement is open while `saida_registrada_em` is null; an entry
 * creates it and an exit closes it. The constructor builds two forms of one joined SELECT, and the
 * detailed reads pass through `_detalhada`, which turns the rows into a movement with its vehicle,
 * spot and authors' names. The writing methods check their rules, store the row and add the audit
 * entry inside one transaction. The overloads without a `Sqlite&` run the same methods as database
 * jobs.
 */
#include "database/daos/movimentacao_dao.h"

#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/formatters/formatadores.h"

namespace vallora {

namespace {

// These names serve both the SQL text and the readers in `_detalhada`, which find their columns by
// the prefix "table.", so they must equal the names in the table descriptions.
const QString tMov = QStringLiteral("movimentacoes");
const QString tVeic = QStringLiteral("veiculos");
const QString tVaga = QStringLiteral("vagas");

// "movimentacoes"."id" AS "movimentacoes.id", … for every column of a table.
QStringList colunasComPrefixo(const DescricaoTabela& tabela) {
    QStringList l;
    // The joined tables share column names such as "id". The alias holds the dot inside one quoted
    // name, so a column can be found in the result without ambiguity.
    for (const auto& c : tabela.colunas)
        l << entreAspas(tabela.nomeSql) + u'.' + entreAspas(c.nomeSql) + QStringLiteral(" AS ") +
                 entreAspas(tabela.nomeSql + u'.' + c.nomeSql);
    return l;
}

// Of two open movements of one plate or one spot (two devices' entries met
// in a merge), the one written first to this file.
QString primeiraRegistrada() {
    return QStringLiteral("ORDER BY \"movimentacoes\".\"rowid\" LIMIT 1");
}

// Being `[[noreturn]]`, it ends the path: code after a refused check may dereference the optional
// that was tested.
[[noreturn]] void recusar(const QString& mensagem) {
    throw RegraNegocioException(mensagem);
}

// Zero and a missing amount both pass. `registrarSaida` hands over a plain amount, `corrigir` an
// optional one.
void exigirValorNaoNegativo(std::optional<qint64> valor) {
    // A negative amount would corrupt shift totals and reports.
    if (valor && *valor < 0)
        recusar(QStringLiteral("O valor não pode ser negativo."));
}

QString placaFormatada(const Veiculo& v) {
    return Placa::formatar(v.placa, v.formatoPlaca);
}

// The format is kept and the text normalised again, so that the comparisons and searches below do
// not depend on how the caller wrote the plate.
ResultadoPlaca normalizada(const ResultadoPlaca& placa) {
    ResultadoPlaca r = placa;
    r.texto = Placa::normalizar(placa.texto);
    return r;
}

} // namespace

// The users table is joined twice, for who recorded the entry and who recorded the exit, so it
// needs two aliases to tell the joins apart. The SQL is assembled once here and reused by the
// detailed reads.
MovimentacaoDao::MovimentacaoDao(const AppDatabase& banco)
    : _banco(&banco)
    , _auditoria(banco)
    , _vagas(banco)
    , _veiculos(banco)
    , _autorEntrada(banco.usuarios.createAlias(QStringLiteral("autor_entrada")))
    , _autorSaida(banco.usuarios.createAlias(QStringLiteral("autor_saida"))) {
    const QString mov = entreAspas(tMov);
    const QString entrada = entreAspas(_autorEntrada.aliasNome());
    const QString saida = entreAspas(_autorSaida.aliasNome());
    const QString usuarios = entreAspas(UsuariosTable::nomeSql());
    QStringList colunas = colunasComPrefixo(Movimentacoes::descricao()) +
                          colunasComPrefixo(Veiculos::descricao()) +
                          colunasComPrefixo(Vagas::descricao());
    // The authors contribute just their name, under "autor_entrada.nome" and "autor_saida.nome";
    // `_detalhada` looks up these exact aliases.
    colunas << entrada + QStringLiteral(".\"nome\" AS ") +
                   entreAspas(_autorEntrada.aliasNome() + QStringLiteral(".nome"))
            << saida + QStringLiteral(".\"nome\" AS ") +
                   entreAspas(_autorSaida.aliasNome() + QStringLiteral(".nome"));
    const QString selecao = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "));
    // The authors are LEFT joined because an open movement has no exit author yet, and an INNER
    // JOIN would drop it from the result. The spot and the vehicle are INNER joined, so a movement
    // shows up only when both rows exist.
    const QString autores =
        QStringLiteral(" INNER JOIN \"vagas\" ON \"vagas\".\"id\" = %1.\"vaga_id\" "
                       "LEFT OUTER JOIN %2 AS %3 ON %3.\"id\" = %1.\"autor_entrada_id\" "
                       "LEFT OUTER JOIN %2 AS %4 ON %4.\"id\" = %1.\"autor_saida_id\"")
            .arg(mov, usuarios, entrada, saida);
    // Held by shared pointer because each job copies the DAO: the copies then share the long text
    // instead of duplicating it.
    _sql = std::make_shared<const QString>(
        selecao +
        QStringLiteral(
            " FROM %1 INNER JOIN \"veiculos\" ON \"veiculos\".\"id\" = %1.\"veiculo_id\"")
            .arg(mov) +
        autores);
    // The same rows read from the vehicles first (CROSS JOIN fixes the
    // order): a search by a plate fragment then looks at the matching
    // vehicles' movements only, instead of walking the lot's whole history.
    _sqlPorVeiculo = std::make_shared<const QString>(
        selecao +
        QStringLiteral(
            " FROM \"veiculos\" CROSS JOIN %1 ON \"veiculos\".\"id\" = %1.\"veiculo_id\"")
            .arg(mov) +
        autores);
}

// The tables the joined SELECT reads. Users, spots and vehicles are included because renaming one
// changes what a live list shows, even if no movement was written.
QSet<QString> MovimentacaoDao::tabelasObservadas() {
    return {tMov, tVeic, tVaga, UsuariosTable::nomeSql()};
}

const QString& MovimentacaoDao::_sqlDetalhada(bool porVeiculo) const {
    return porVeiculo ? *_sqlPorVeiculo : *_sql;
}

// `condicao` comes without the word WHERE, and `resto` holds the ordering and the limit.
// `parametros` must follow the order of the "?" marks, since they are bound by position.
// `porVeiculo` changes the join order, not the columns, so the same readers serve both forms.
std::vector<MovimentacaoDetalhada> MovimentacaoDao::_detalhada(Sqlite& db, const QString& condicao,
                                                               const Parametros& parametros,
                                                               const QString& resto,
                                                               bool porVeiculo) const {
    // A copy, because the text is extended below while the shared one must stay as built.
    QString sql = _sqlDetalhada(porVeiculo);
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    if (!resto.isEmpty())
        sql += u' ' + resto;
    // The three tables' columns and the two names, found once per statement.
    struct Leitores {
        LeitorRegistro<Movimentacao> movimentacao;
        LeitorRegistro<Veiculo> veiculo;
        LeitorRegistro<Vaga> vaga;
        // Column positions, resolved by name once and then used for the remaining rows.
        int autorEntrada;
        int autorSaida;
    };
    // A missing column or a null name gives nullopt, which is what the LEFT JOIN yields when the
    // author has no matching row.
    const auto nome = [](const Cursor& c, int i) -> std::optional<QString> {
        if (i < 0 || c.tipo(i) != Cursor::Tipo::texto)
            return std::nullopt;
        return c.texto(i);
    };
    // Filled at the first row, because the readers need a cursor to find their columns. A query
    // without rows builds none.
    std::optional<Leitores> l;
    std::vector<MovimentacaoDetalhada> r;
    db.percorrer(sql, parametros, [&](const Cursor& c) {
        if (!l)
            l.emplace(
                Leitores{LeitorRegistro<Movimentacao>(c, tMov), LeitorRegistro<Veiculo>(c, tVeic),
                         LeitorRegistro<Vaga>(c, tVaga),
                         c.posicao(QString(_autorEntrada.aliasNome() + QStringLiteral(".nome"))),
                         c.posicao(QString(_autorSaida.aliasNome() + QStringLiteral(".nome")))});
        // A missing entry author is shown as a dash, while a missing exit author stays empty, so
        // callers can tell that nobody has recorded one.
        r.push_back(MovimentacaoDetalhada{
            .movimentacao = l->movimentacao(c),
            .veiculo = l->veiculo(c),
            .vaga = l->vaga(c),
            .autorEntradaNome = nome(c, l->autorEntrada).value_or(QStringLiteral("—")),
            .autorSaidaNome = nome(c, l->autorSaida),
        });
    });
    return r;
}

// Gives nullopt for an unknown id; `registrarSaida` and `corrigir` turn that into a refusal.
std::optional<MovimentacaoDetalhada> MovimentacaoDao::obterDetalhada(Sqlite& db,
                                                                     const QString& id) const {
    auto r = _detalhada(db, QStringLiteral("\"movimentacoes\".\"id\" = ?"), {id},
                        QStringLiteral("LIMIT 1"));
    if (r.empty())
        return std::nullopt;
    // The explicit move is needed because `front()` returns a reference into the vector, which
    // would otherwise be copied.
    return std::move(r.front());
}

// Searches one lot for the open movement of a plate. The plate is normalised here, so callers may
// pass it as typed.
std::optional<MovimentacaoDetalhada> MovimentacaoDao::ativaPorPlaca(Sqlite& db,
                                                                    const QString& estacionamentoId,
                                                                    const QString& placa) const {
    auto r = _detalhada(db,
                        QStringLiteral("\"movimentacoes\".\"estacionamento_id\" = ? AND "
                                       "\"movimentacoes\".\"saida_registrada_em\" IS NULL AND "
                                       "\"veiculos\".\"placa\" = ?"),
                        {estacionamentoId, Placa::normalizar(placa)}, primeiraRegistrada());
    if (r.empty())
        return std::nullopt;
    return std::move(r.front());
}

// No lot is asked for: the spot's id is enough to find who occupies it.
std::optional<MovimentacaoDetalhada> MovimentacaoDao::_ativaNaVaga(Sqlite& db,
                                                                   const QString& vagaId) const {
    auto r = _detalhada(db,
                        QStringLiteral("\"movimentacoes\".\"vaga_id\" = ? AND "
                                       "\"movimentacoes\".\"saida_registrada_em\" IS NULL"),
                        {vagaId}, primeiraRegistrada());
    if (r.empty())
        return std::nullopt;
    return std::move(r.front());
}

// An exit at the same instant as the entry is accepted: in at 10:00 and out at 10:00 passes, out
// at 09:59 is refused. The future limit is inclusive too, so an exit at exactly `agora +
// toleranciaFuturo` passes.
void MovimentacaoDao::_validarPeriodo(const Instante& entradaInformadaEm,
                                      const Instante& saidaInformadaEm, const Instante& agora) {
    if (saidaInformadaEm < entradaInformadaEm)
        recusar(QStringLiteral("A saída não pode ser antes da entrada."));
    if (saidaInformadaEm > agora + toleranciaFuturo)
        recusar(QStringLiteral("O horário de saída não pode ficar no futuro."));
}

// The refusals come before the writes: spot, occupant, plate and time are checked first, so a
// refused entry does not get as far as creating a vehicle.
Movimentacao MovimentacaoDao::registrarEntrada(Sqlite& db, const NovaEntrada& e) const {
    const ResultadoPlaca placa = normalizada(e.placa);
    const QString placaTexto = Placa::formatar(placa.texto, placa.formato);
    return db.transacao([&] {
        // A removed spot still has its row, so it is tested apart and reported the same way as an
        // unknown id.
        const auto vaga = buscarPorId<Vaga>(db, e.vagaId);
        if (!vaga || vaga->removida)
            recusar(QStringLiteral("Vaga não encontrada."));
        if (vaga->bloqueada)
            recusar(QStringLiteral("A vaga %1 está bloqueada.").arg(vaga->identificador));
        // A walk-in spot takes several vehicles at once, so it has no occupant to look for.
        if (!vaga->avulsa) {
            if (const auto ocupante = _ativaNaVaga(db, vaga->id))
                recusar(QStringLiteral("A vaga %1 já está ocupada por %2.")
                            .arg(vaga->identificador, placaFormatada(ocupante->veiculo)));
        }
        // A plate may have one open movement per lot. This holds for walk-in spots too, where the
        // occupant check was skipped.
        if (const auto noPatio = ativaPorPlaca(db, e.estacionamentoId, placa.texto))
            recusar(
                QStringLiteral("%1 já está no pátio, %2.").arg(placaTexto, noPatio->ondeEsta()));
        // One reading of the clock serves the future check and the three recorded times of the
        // row, so they agree with each other.
        const Instante agora = agoraUtc();
        if (e.entradaInformadaEm > agora + toleranciaFuturo)
            recusar(QStringLiteral("O horário de entrada não pode ficar no futuro."));

        const Veiculo veiculo = _veiculos.obterOuCriar(db, placa, e.tipo, e.autorId);
        // The lot's highest price table version at this moment is tied to the movement, so a later
        // version does not change it by itself. A lot without a table leaves the field empty.
        const auto tabela = db.consultarUm(
            QStringLiteral("SELECT \"id\" FROM \"tabelas_preco\" WHERE \"estacionamento_id\" = ? "
                           "ORDER BY \"versao\" DESC LIMIT 1"),
            {e.estacionamentoId});
        // Two entry times are kept: `entradaInformadaEm` is what the operator stated, in UTC, and
        // `entradaRegistradaEm` is when it was saved.
        const Movimentacao m = inserirRetornando(
            db, MovimentacoesCompanion::insert({
                    .id = novoId(),
                    .criadoEm = agora,
                    .alteradoEm = agora,
                    .autorId = e.autorId,
                    .estacionamentoId = e.estacionamentoId,
                    .vagaId = vaga->id,
                    .veiculoId = veiculo.id,
                    .entradaInformadaEm = e.entradaInformadaEm.paraUtc(),
                    .entradaRegistradaEm = agora,
                    .tabelaPrecoId = tabela ? tabela->texto(QStringLiteral("id")) : std::nullopt,
                    .origemEntrada = e.origem,
                    .autorEntradaId = e.autorId,
                    .cor = e.cor,
                }));
        _auditoria.registrarCriacao(
            db, EntidadeAuditada::movimentacao, m.id, e.autorId,
            QStringLiteral("Entrada de %1 na vaga %2 (%3)")
                .arg(placaTexto, vaga->identificador, rotulo(e.origem).toLower()));
        return m;
    });
}

Movimentacao MovimentacaoDao::registrarEntradaAvulsa(Sqlite& db, const NovaEntrada& e) const {
    // Its own transaction: the walk-in spot stays even when the entry is
    // then refused.
    const Vaga avulsa = _vagas.obterOuCriarAvulsa(db, e.estacionamentoId, e.autorId);
    // Whatever spot the caller sent is replaced by the walk-in one; the other entry data and the
    // usual checks stay the same.
    NovaEntrada naAvulsa = e;
    naAvulsa.vagaId = avulsa.id;
    return registrarEntrada(db, naAvulsa);
}

// Closes an open movement. The check that it is open and the write share one transaction, so of
// two exits sent for the same vehicle the second finds it closed and is refused.
Movimentacao MovimentacaoDao::registrarSaida(Sqlite& db, const QString& autorId,
                                             const QString& movimentacaoId,
                                             const Instante& saidaInformadaEm,
                                             const std::optional<QString>& tabelaPrecoId,
                                             qint64 valorCobrado) const {
    exigirValorNaoNegativo(valorCobrado);
    return db.transacao([&] {
        // The detailed form is read because the audit text needs the plate and the spot's name,
        // which the movement row holds just as ids.
        const auto atual = obterDetalhada(db, movimentacaoId);
        if (!atual)
            recusar(QStringLiteral("Movimentação não encontrada."));
        if (!atual->movimentacao.aberta())
            recusar(QStringLiteral("A saída deste veículo já foi registrada."));
        const Instante agora = agoraUtc();
        const Instante saida = saidaInformadaEm.paraUtc();
        // The exit is compared with the stated entry, not with the time the entry was saved, which
        // may be later when it was entered after the fact.
        _validarPeriodo(atual->movimentacao.entradaInformadaEm, saida, agora);

        // Starting from the stored row keeps the fields that an exit does not touch, since
        // `substituir` is given the whole record.
        Movimentacao m = atual->movimentacao;
        m.saidaInformadaEm = saida;
        m.saidaRegistradaEm = agora;
        m.valorCobrado = valorCobrado;
        // Without a table from the caller, the one tied to the movement at entry stays.
        if (tabelaPrecoId)
            m.tabelaPrecoId = *tabelaPrecoId;
        m.autorSaidaId = autorId;
        m.alteradoEm = agora;
        m.autorId = autorId;
        if (!substituir(db, m))
            throw ErroLinhaAusente(tMov, m.id);
        // `ocorridoEm` gets the same instant as `saidaRegistradaEm`, so the trail and the row show
        // one time.
        _auditoria.registrar(db, autorId, QStringLiteral("saida"), EntidadeAuditada::movimentacao,
                             m.id,
                             QStringLiteral("Saída de %1 da vaga %2, %3")
                                 .arg(placaFormatada(atual->veiculo), atual->vaga.identificador,
                                      Formatadores::moeda(valorCobrado)),
                             {.ocorridoEm = agora});
        return m;
    });
}

// Changes just the fields present in the correction. They are applied to a copy first, and the
// times are checked on the finished copy, so the order in which the corrections arrive does not
// matter.
Movimentacao MovimentacaoDao::corrigir(Sqlite& db, const QString& autorId,
                                       const QString& movimentacaoId,
                                       const CorrecaoMovimentacao& c) const {
    exigirValorNaoNegativo(c.valorCobrado);
    return db.transacao([&] {
        const auto atual = obterDetalhada(db, movimentacaoId);
        if (!atual)
            recusar(QStringLiteral("Movimentação não encontrada."));
        // A reference into `atual`, kept unchanged as the "before" side of the comparison; the
        // edits go to `novo`.
        const Movimentacao& antes = atual->movimentacao;
        const Instante agora = agoraUtc();
        Movimentacao novo = antes;
        novo.alteradoEm = agora;
        novo.autorId = autorId;

        if (c.placa) {
            const ResultadoPlaca placa = normalizada(*c.placa);
            // Both sides are normalised, so retyping the same plate with other punctuation is no
            // change and leaves no audit entry.
            if (placa.texto != atual->veiculo.placa) {
                const QString novaFormatada = Placa::formatar(placa.texto, placa.formato);
                // Just an open movement can clash with another vehicle in the lot. A closed one
                // belongs to the past, so its plate may be corrected to one that is parked now.
                if (antes.aberta()) {
                    if (const auto noPatio = ativaPorPlaca(db, antes.estacionamentoId, placa.texto))
                        recusar(QStringLiteral("%1 já está no pátio, %2.")
                                    .arg(novaFormatada, noPatio->ondeEsta()));
                }
                // The movement is pointed to another vehicle; the old vehicle is not renamed,
                // since its other movements would change with it. The type is taken over from the
                // old vehicle, as the correction brings none here.
                const Veiculo veiculo =
                    _veiculos.obterOuCriar(db, placa, atual->veiculo.tipo, autorId);
                novo.veiculoId = veiculo.id;
                // The row holds just the vehicle's id, so the old and new plates are logged in
                // readable form here. This happens before the time checks below, so a refusal
                // there counts on the transaction to undo it.
                _auditoria.registrar(
                    db, autorId, QStringLiteral("placa"), EntidadeAuditada::movimentacao, antes.id,
                    novaFormatada,
                    {.valorAnterior = placaFormatada(atual->veiculo), .ocorridoEm = agora});
            }
        }
        if (c.entradaInformadaEm)
            novo.entradaInformadaEm = c.entradaInformadaEm->paraUtc();
        // A correction cannot close a movement: an open one has to go through `registrarSaida`,
        // which also sets the exit author and the recorded time.
        if (c.saidaInformadaEm) {
            if (antes.aberta())
                recusar(QStringLiteral("O veículo ainda está no pátio."));
            novo.saidaInformadaEm = c.saidaInformadaEm->paraUtc();
        }
        // The amount follows the same rule, because it comes into being with the exit.
        if (c.valorCobrado) {
            if (antes.aberta())
                recusar(QStringLiteral("O veículo ainda está no pátio."));
            novo.valorCobrado = *c.valorCobrado;
        }
        // Checked after both times are in place. Moving a stay from 10:00-11:00 to 12:00-13:00
        // passes, while testing the new entry against the old exit would have refused it.
        if (novo.saidaInformadaEm)
            _validarPeriodo(novo.entradaInformadaEm, *novo.saidaInformadaEm, agora);
        // Needed for open movements, which skip the check above. For closed ones the entry is
        // already bounded by the exit.
        if (novo.entradaInformadaEm > agora + toleranciaFuturo)
            recusar(QStringLiteral("O horário de entrada não pode ficar no futuro."));

        if (!substituir(db, novo))
            throw ErroLinhaAusente(tMov, novo.id);
        _auditoria.registrarDiferencas(db, antes, autorId, novo, EntidadeAuditada::movimentacao,
                                       antes.id,
                                       {QStringLiteral("veiculoId"), QStringLiteral("autorSaidaId"),
                                        QStringLiteral("tabelaPrecoId")});
        return novo;
    });
}

// Oldest entry first, by the stated time, so a corrected entry moves the vehicle to its new place
// in the list.
QList<MovimentacaoDetalhada> MovimentacaoDao::listarAtivas(Sqlite& db,
                                                           const QString& estacionamentoId) const {
    auto r = _detalhada(db,
                        QStringLiteral("\"movimentacoes\".\"estacionamento_id\" = ? AND "
                                       "\"movimentacoes\".\"saida_registrada_em\" IS NULL"),
                        {estacionamentoId},
                        // Same entry times in the order the rows were written.
                        QStringLiteral("ORDER BY \"movimentacoes\".\"entrada_informada_em\", "
                                       "\"movimentacoes\".\"rowid\""));
    // Move iterators hand the rows over to the Qt list without copying their strings.
    return QList<MovimentacaoDetalhada>(std::make_move_iterator(r.begin()),
                                        std::make_move_iterator(r.end()));
}

// Builds the condition from the filters that are set. Conditions and parameters grow side by side,
// so a new filter must add its text and its values at the same point.
QList<MovimentacaoDetalhada> MovimentacaoDao::buscarHistorico(Sqlite& db,
                                                              const QString& estacionamentoId,
                                                              const FiltroHistorico& f) const {
    // Normalised, the fragment holds only letters and digits: no wildcard.
    const QString placa = Placa::normalizar(f.placa);
    // A text that normalises to nothing counts as no plate filter. This flag picks the join order,
    // the lot condition and the tie-break together, and the three must agree.
    const bool porPlaca = !placa.isEmpty();
    // By plate the matching vehicles' movements are read (the lot condition
    // is kept off the lot's indexes, which would walk its whole history for
    // each vehicle); otherwise the lot's movements newest first.
    QStringList condicoes{porPlaca ? QStringLiteral("+\"movimentacoes\".\"estacionamento_id\" = ?")
                                   : QStringLiteral("\"movimentacoes\".\"estacionamento_id\" = ?")};
    // The lot comes first because its condition opens the list. `condicaoInstante` receives this
    // list as well and adds its own value, which keeps the binding order.
    Parametros parametros{estacionamentoId};
    // The start is included and the end is not: from 1 March 00:00 to 1 April 00:00 covers the
    // whole of March, and a search starting on 1 April repeats nothing.
    if (f.inicio) {
        condicoes << condicaoInstante(QStringLiteral("\"movimentacoes\".\"entrada_informada_em\""),
                                      Comparacao::maiorOuIgual, *f.inicio, parametros);
    }
    if (f.fim) {
        condicoes << condicaoInstante(QStringLiteral("\"movimentacoes\".\"entrada_informada_em\""),
                                      Comparacao::menor, *f.fim, parametros);
    }
    // The fragment may sit anywhere in the plate: "12" finds plates that contain 12 at the start,
    // middle or end.
    if (porPlaca) {
        condicoes << QStringLiteral("\"veiculos\".\"placa\" LIKE ?");
        parametros.push_back(u'%' + placa + u'%');
    }
    if (f.vagaId) {
        condicoes << QStringLiteral("\"movimentacoes\".\"vaga_id\" = ?");
        parametros.push_back(*f.vagaId);
    }
    if (f.usuarioId) {
        // The parentheses matter: AND binds tighter than OR, so without them a movement with this
        // exit author would match whatever the lot or the dates.
        condicoes << QStringLiteral("(\"movimentacoes\".\"autor_entrada_id\" = ? OR "
                                    "\"movimentacoes\".\"autor_saida_id\" = ?)");
        // Pushed twice because the condition has two placeholders, one for the entry author and
        // one for the exit author.
        parametros.push_back(*f.usuarioId);
        parametros.push_back(*f.usuarioId);
    }
    // Movements with the same entry time keep the order in which the search
    // has always listed them: by vehicle then as written when searching by
    // plate, as written within a spot, else the open ones first and then by
    // the recorded exit.
    const QString desempate =
        porPlaca   ? QStringLiteral("\"veiculos\".\"rowid\", \"movimentacoes\".\"rowid\"")
        : f.vagaId ? QStringLiteral("\"movimentacoes\".\"rowid\"")
                   : QStringLiteral("\"movimentacoes\".\"saida_registrada_em\", "
                                    "\"movimentacoes\".\"rowid\"");
    // The limit applies after the ordering, so when more rows match than `limiteHistorico` the
    // newest entries are the ones kept.
    auto r = _detalhada(db, condicoes.join(QStringLiteral(" AND ")), parametros,
                        QStringLiteral("ORDER BY \"movimentacoes\".\"entrada_informada_em\" DESC, "
                                       "%1 LIMIT %2")
                            .arg(desempate)
                            .arg(limiteHistorico),
                        porPlaca);
    return QList<MovimentacaoDetalhada>(std::make_move_iterator(r.begin()),
                                        std::make_move_iterator(r.end()));
}

// The exit side uses the recorded time, not the stated one, so correcting a stated exit does not
// move a movement in or out of a period.
QList<Movimentacao> MovimentacaoDao::listarNoPeriodo(Sqlite& db, const QString& estacionamentoId,
                                                     const Instante& inicio,
                                                     const Instante& fim) const {
    // Two reads, each served by the lot's exit index: the movements still
    // open (the lot's few open rows, in rowid order, filtered by the entry),
    // then those whose exit was recorded after the start. Together
    // they are exactly the movements that overlap the period, in the order
    // the lot's exit index lists them (open first, then by exit), without
    // reading the rest of the history.
    // The entry is only a filter: its column is written "+" so no index on
    // it is taken, and the condition stays a term checked piece by piece (a
    // "+" before the whole condition would make it a value worked out in
    // full, rtrim and all, on every row).
    Parametros abertas{estacionamentoId};
    // Adds its value after the lot's id, matching the place of %1 behind the lot condition in the
    // query below.
    const QString entrouAntes = condicaoInstante(QStringLiteral("+\"entrada_informada_em\""),
                                                 Comparacao::menor, fim, abertas);
    auto r = selecionar<Movimentacao>(
        db,
        QStringLiteral("WHERE \"estacionamento_id\" = ? AND \"saida_registrada_em\" IS NULL AND "
                       "%1 ORDER BY \"rowid\"")
            .arg(entrouAntes),
        abertas);
    Parametros fechadas{estacionamentoId};
    // The comparison is strict: for a period from 08:00 to 18:00, an exit recorded at 09:00 is
    // listed and one at 08:00 is not. A null exit fails it as well, so no open movement is read
    // twice.
    const QString saiuDepois = condicaoInstante(QStringLiteral("\"saida_registrada_em\""),
                                                Comparacao::maior, inicio, fechadas);
    // Must be built after `saiuDepois`, because both add to `fechadas` and %1 stands before %2 in
    // the query. An entry at exactly the end of the period is left out.
    const QString entrouAntesDoFim = condicaoInstante(QStringLiteral("+\"entrada_informada_em\""),
                                                      Comparacao::menor, fim, fechadas);
    auto depois = selecionar<Movimentacao>(
        db,
        QStringLiteral("WHERE \"estacionamento_id\" = ? AND %1 AND %2 ORDER BY "
                       "\"saida_registrada_em\", \"rowid\"")
            .arg(saiuDepois, entrouAntesDoFim),
        fechadas);
    QList<Movimentacao> lista;
    lista.reserve(qsizetype(r.size() + depois.size()));
    // Open movements go first and closed ones after them; each part keeps the order of its query.
    for (auto& m : r)
        lista.append(std::move(m));
    for (auto& m : depois)
        lista.append(std::move(m));
    return lista;
}

// ---- jobs ---------------------------------------------------------------------------

QFuture<Movimentacao> MovimentacaoDao::registrarEntrada(const NovaEntrada& entrada) const {
    // The lambda copies the DAO and the entry, as the caller's references may be gone when the job
    // runs. The copies share the SQL texts and point to the same `AppDatabase`, which must outlive
    // the job.
    return _banco->executar(
        [self = *this, entrada](Sqlite& db) { return self.registrarEntrada(db, entrada); });
}

QFuture<Movimentacao> MovimentacaoDao::registrarEntradaAvulsa(const NovaEntrada& entrada) const {
    // The walk-in spot and the entry are handled one after the other within this single job.
    return _banco->executar(
        [self = *this, entrada](Sqlite& db) { return self.registrarEntradaAvulsa(db, entrada); });
}

QFuture<Movimentacao> MovimentacaoDao::registrarSaida(const QString& autorId,
                                                      const QString& movimentacaoId,
                                                      const Instante& saidaInformadaEm,
                                                      const std::optional<QString>& tabelaPrecoId,
                                                      qint64 valorCobrado) const {
    // The arguments are captured by value one by one; `self` makes the call pick the overload that
    // takes the database.
    return _banco->executar([self = *this, autorId, movimentacaoId, saidaInformadaEm, tabelaPrecoId,
                             valorCobrado](Sqlite& db) {
        return self.registrarSaida(db, autorId, movimentacaoId, saidaInformadaEm, tabelaPrecoId,
                                   valorCobrado);
    });
}

QFuture<Movimentacao> MovimentacaoDao::corrigir(const QString& autorId,
                                                const QString& movimentacaoId,
                                                const CorrecaoMovimentacao& correcao) const {
    return _banco->executar([self = *this, autorId, movimentacaoId, correcao](Sqlite& db) {
        return self.corrigir(db, autorId, movimentacaoId, correcao);
    });
}

QFuture<std::optional<MovimentacaoDetalhada>>
MovimentacaoDao::obterDetalhada(const QString& id) const {
    return _banco->executar([self = *this, id](Sqlite& db) { return self.obterDetalhada(db, id); });
}

QFuture<std::optional<MovimentacaoDetalhada>>
MovimentacaoDao::ativaPorPlaca(const QString& estacionamentoId, const QString& placa) const {
    return _banco->executar([self = *this, estacionamentoId, placa](Sqlite& db) {
        return self.ativaPorPlaca(db, estacionamentoId, placa);
    });
}

// The filter is copied into the job, so changing it afterwards does not affect a search already
// queued.
QFuture<QList<MovimentacaoDetalhada>>
MovimentacaoDao::buscarHistorico(const QString& estacionamentoId,
                                 const FiltroHistorico& filtro) const {
    return _banco->executar([self = *this, estacionamentoId, filtro](Sqlite& db) {
        return self.buscarHistorico(db, estacionamentoId, filtro);
    });
}

QFuture<QList<Movimentacao>> MovimentacaoDao::listarNoPeriodo(const QString& estacionamentoId,
                                                              const Instante& inicio,
                                                              const Instante& fim) const {
    return _banco->executar([self = *this, estacionamentoId, inicio, fim](Sqlite& db) {
        return self.listarNoPeriodo(db, estacionamentoId, inicio, fim);
    });
}

// Runs `listarAtivas` again after a change to one of the watched tables, so a renamed spot or a
// corrected plate reaches the screen as well as a new entry.
Inscricao MovimentacaoDao::observarAtivas(
    QObject* contexto, const QString& estacionamentoId,
    std::function<void(const QList<MovimentacaoDetalhada>&)> aoResultado,
    std::function<void(const QString&)> aoErro) const {
    return _banco->observar<QList<MovimentacaoDetalhada>>(
        contexto, tabelasObservadas(),
        [self = *this, estacionamentoId](Sqlite& db) {
            return self.listarAtivas(db, estacionamentoId);
        },
        std::move(aoResultado), std::move(aoErro));
}

// The result is optional: an id without a row gives nullopt to `aoResultado`, not an error to
// `aoErro`.
Inscricao MovimentacaoDao::observarDetalhada(
    QObject* contexto, const QString& movimentacaoId,
    std::function<void(const std::optional<MovimentacaoDetalhada>&)> aoResultado,
    std::function<void(const QString&)> aoErro) const {
    return _banco->observar<std::optional<MovimentacaoDetalhada>>(
        contexto, tabelasObservadas(),
        [self = *this, movimentacaoId](Sqlite& db) {
            return self.obterDetalhada(db, movimentacaoId);
        },
        std::move(aoResultado), std::move(aoErro));
}

} // namespace vallora
