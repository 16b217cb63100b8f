// The query plan of every daily query of the data access objects, on a file
// without statistics (the app never runs ANALYZE, so SQLite plans every file
// as it plans an empty one): no big table is read whole and none of their
// rows are sorted in a temporary B-tree, so each costs the same in year five
// as on day one.
//
// Each operation runs on a seeded lot with every statement captured; each
// captured statement is then explained with its own parameters.

#include "dao_teste.h"
#include "database/daos/auditoria_dao.h"
#include "database/daos/backup_dao.h"
#include "database/daos/contagem_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/estadias_dao.h"
#include "database/daos/mensalista_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/turno_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/daos/veiculo_dao.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

namespace vallora {
namespace {

using namespace teste;

// The tables that grow with the lot's history.
const QStringList tabelasGrandes{
    QStringLiteral("movimentacoes"),
    QStringLiteral("eventos_auditoria"),
    QStringLiteral("logs_acesso"),
    QStringLiteral("veiculos"),
    QStringLiteral("pagamentos_mensalidade"),
    QStringLiteral("turnos"),
    QStringLiteral("contagens"),
};

struct Comando {
    QString sql;
    Parametros parametros;
};

struct Plano {
    QString operacao;
    QString sql;
    QStringList linhas; // "SCAN x", "SEARCH y USING INDEX …", …
};

class PlanoConsultas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_pasta.isValid());
        banco = std::make_unique<AppDatabase>(
            AppDatabase::abrirConexao(_pasta.filePath(QStringLiteral("db.sqlite"))));
        semear();
    }

    // Runs `f` as a job, capturing its statements, and explains each.
    template <typename F> void medir(const QString& operacao, F&& f) {
        std::vector<Comando> comandos;
        esperar(banco->executar([&](Sqlite& db) {
            db.definirObservador([&](const QString& sql, const Parametros& p) {
                comandos.push_back({sql, p});
            });
            try {
                f(db);
            } catch (...) {
                db.definirObservador({});
                throw;
            }
            db.definirObservador({});
        }));
        esperar(banco->executar([&](Sqlite& db) {
            for (const Comando& c : comandos) {
                if (!explicavel(c.sql))
                    continue;
                Plano p{operacao, c.sql, {}};
                for (const auto& l :
                     db.consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.parametros))
                    p.linhas << l.texto(QStringLiteral("detail")).value_or(QString());
                planos.push_back(std::move(p));
            }
        }));
    }

    static bool explicavel(const QString& sql) {
        static const QRegularExpression dml(QStringLiteral("^\\s*(SELECT|UPDATE|DELETE|WITH)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
        return dml.match(sql).hasMatch();
    }

    void semear();

    QTemporaryDir _pasta;
    std::unique_ptr<AppDatabase> banco;
    std::vector<Plano> planos;
    Relogio relogio;
    QString lote, dono, funcionario, vagaA, vagaB, movAberta, movFechada, mensalista, turno;
};

ResultadoPlaca placa(const char* texto) {
    return *Placa::validar(QString::fromLatin1(texto));
}

void PlanoConsultas::semear() {
    const auto r = esperar(EstacionamentoDao(*banco).criarComDono("", "Ana", "Pátio"));
    lote = r.estacionamento.id;
    dono = r.dono.id;
    funcionario = esperar(UsuarioDao(*banco).criarFuncionario(dono, lote, std::nullopt, "Bia")).id;
    VagaDao vagas(*banco);
    vagaA =
        esperar(vagas.criar(dono, lote, {.identificador = "A1", .largura = 60, .altura = 120})).id;
    vagaB =
        esperar(vagas.criar(dono, lote, {.identificador = "B1", .largura = 60, .altura = 120})).id;
    ConfiguracaoPreco c;
    c.valorFixo = 1500;
    esperar(TabelaPrecoDao(*banco).salvarNovaVersao(lote, c, dono));
    MovimentacaoDao mov(*banco);
    const auto entrada = [&](const char* p, const QString& vaga) {
        return NovaEntrada{.autorId = dono,
                           .entradaInformadaEm = relogio.agora(),
                           .estacionamentoId = lote,
                           .origem = OrigemEntrada::manual,
                           .placa = placa(p),
                           .tipo = TipoVeiculo::carro,
                           .vagaId = vaga};
    };
    movFechada = esperar(mov.registrarEntrada(entrada("ABC1234", vagaA))).id;
    relogio.avancar(minutos(30));
    esperar(mov.registrarSaida(funcionario, movFechada, relogio.agora(), std::nullopt, 1500));
    movAberta = esperar(mov.registrarEntrada(entrada("XYZ9A87", vagaA))).id;
    MensalistaDao mensalistas(*banco);
    mensalista = esperar(mensalistas.criar({.autorId = dono,
                                            .diaVencimento = 10,
                                            .estacionamentoId = lote,
                                            .nome = "Caio",
                                            .placa = "DEF5678",
                                            .telefone = "",
                                            .vagaId = std::nullopt,
                                            .valorMensal = 20000}))
                     .id;
    esperar(mensalistas.registrarPagamento({.autorId = dono,
                                            .competencia = "2026-01",
                                            .mensalistaId = mensalista,
                                            .pagoEm = relogio.agora(),
                                            .valor = 20000}));
    turno = esperar(TurnoDao(*banco).abrir(dono, lote, dono)).id;
}

// What the plans' index names mean: how many columns each has and whether
// it holds only some rows (the open movements, the open shifts).
struct Indice {
    int colunas = 0;
    bool parcial = false;
};

std::map<QString, Indice> indicesDe(Sqlite& db) {
    std::map<QString, Indice> r;
    for (const auto& t : db.consultar(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
        const QString tabela = *t.texto(QStringLiteral("name"));
        for (const auto& i : db.consultar(
                 QStringLiteral("SELECT name, partial FROM pragma_index_list(?)"), {tabela})) {
            const QString nome = *i.texto(QStringLiteral("name"));
            const auto n = db.consultarUm(
                QStringLiteral("SELECT count(*) AS n FROM pragma_index_info(?)"), {nome});
            r[nome] = {int(*n->inteiro(QStringLiteral("n"))),
                       *i.inteiro(QStringLiteral("partial")) == 1};
        }
    }
    return r;
}

// One line of a plan that reads a big table: "SCAN t …" or "SEARCH t USING
// [COVERING] INDEX i (a=? AND b>?)".
struct Acesso {
    QString tabela, modo, indice;
    QStringList restricoes;
};

std::vector<Acesso> acessosGrandes(const Plano& p) {
    static const QRegularExpression linha(QStringLiteral(
        "^(SCAN|SEARCH) (\\w+)(?: USING (?:COVERING )?INDEX (\\w+))?(?: \\((.*)\\))?"));
    std::vector<Acesso> r;
    for (const QString& l : p.linhas) {
        const auto m = linha.match(l);
        if (!m.hasMatch() || !tabelasGrandes.contains(m.captured(2)))
            continue;
        r.push_back({m.captured(2), m.captured(1), m.captured(3),
                     m.captured(4).isEmpty() ? QStringList()
                                             : m.captured(4).split(QStringLiteral(" AND "))});
    }
    return r;
}

bool temLimite(const Plano& p) {
    static const QRegularExpression limite(QStringLiteral("\\bLIMIT \\d+\\s*$"));
    return limite.match(p.sql).hasMatch();
}

bool ordenaTudo(const Plano& p) {
    return p.linhas.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY"));
}

// The faults of one plan, as texts (empty: none).
QStringList faltas(const Plano& p, const std::map<QString, Indice>& indices) {
    QStringList f;
    const auto acessos = acessosGrandes(p);
    // Rows of one key (every column of the index given with "="), or an
    // index that holds only open rows: a sort of those is a sort of a few.
    const auto poucas = [&](const Acesso& a) {
        if (a.modo != QLatin1String("SEARCH"))
            return false;
        const auto it = indices.find(a.indice);
        if (it == indices.end())
            return false;
        if (it->second.parcial)
            return true;
        return a.restricoes.size() == it->second.colunas &&
               std::all_of(a.restricoes.begin(), a.restricoes.end(), [](const QString& r) {
                   return r.endsWith(QLatin1String("=?")) && !r.contains(u'>') && !r.contains(u'<');
               });
    };
    for (const Acesso& a : acessos) {
        // Walking a table (or a lot's rows) in an index's order is bounded
        // only when the statement stops at a limit without sorting.
        const bool caminhada = temLimite(p) && !ordenaTudo(p);
        if (a.modo == QLatin1String("SCAN") &&
            !(caminhada && !a.indice.isEmpty() && !p.sql.contains(QLatin1String(" WHERE "))))
            f << QStringLiteral("lê %1 inteira").arg(a.tabela);
        if (a.modo == QLatin1String("SEARCH") &&
            a.restricoes == QStringList{QStringLiteral("estacionamento_id=?")} && !caminhada &&
            !poucas(a))
            f << QStringLiteral("lê todo o lote de %1").arg(a.tabela);
    }
    if (ordenaTudo(p) && !std::all_of(acessos.begin(), acessos.end(), poucas))
        f << QStringLiteral("ordena linhas de uma tabela grande");
    return f;
}

std::string descrever(const Plano& p) {
    std::string s = p.operacao.toStdString() + "\n  " + p.sql.toStdString();
    for (const QString& l : p.linhas)
        s += "\n    " + l.toStdString();
    return s;
}

// The indexes of the movements, audit events and shifts one operation's
// plans use.
QStringList indicesUsados(const std::vector<Plano>& planos, const QString& operacao) {
    static const QStringList tabelas{QStringLiteral("movimentacoes"),
                                     QStringLiteral("eventos_auditoria"), QStringLiteral("turnos")};
    QStringList r;
    for (const Plano& p : planos)
        if (p.operacao == operacao)
            for (const Acesso& a : acessosGrandes(p))
                if (tabelas.contains(a.tabela) && !a.indice.isEmpty() && !r.contains(a.indice))
                    r << a.indice;
    return r;
}

TEST_F(PlanoConsultas, NenhumaConsultaDiariaLeOuOrdenaUmaTabelaGrandeInteira) {
    MovimentacaoDao mov(*banco);
    AuditoriaDao auditoria(*banco);
    const auto entrada = [&](const char* p, const QString& vaga) {
        return NovaEntrada{.autorId = funcionario,
                           .entradaInformadaEm = relogio.agora(),
                           .estacionamentoId = lote,
                           .origem = OrigemEntrada::foto,
                           .placa = placa(p),
                           .tipo = TipoVeiculo::moto,
                           .vagaId = vaga};
    };

    // The yard.
    QString nova;
    medir("registrarEntrada",
          [&](Sqlite& db) { nova = mov.registrarEntrada(db, entrada("JKL4B21", vagaB)).id; });
    medir("registrarEntradaAvulsa",
          [&](Sqlite& db) { mov.registrarEntradaAvulsa(db, entrada("MNO7777", vagaB)); });
    medir("registrarSaida", [&](Sqlite& db) {
        mov.registrarSaida(db, funcionario, nova, relogio.agora(), std::nullopt, 1000);
    });
    medir("corrigir", [&](Sqlite& db) {
        mov.corrigir(db, dono, movFechada,
                     {.entradaInformadaEm = std::nullopt,
                      .placa = placa("ABC1235"),
                      .saidaInformadaEm = std::nullopt,
                      .valorCobrado = 2000});
    });
    medir("listarAtivas", [&](Sqlite& db) { mov.listarAtivas(db, lote); });
    medir("obterDetalhada", [&](Sqlite& db) { mov.obterDetalhada(db, movAberta); });
    medir("ativaPorPlaca", [&](Sqlite& db) { mov.ativaPorPlaca(db, lote, "XYZ9A87"); });

    // The history, with each criterion.
    const Instante hoje = relogio.agora() - std::chrono::hours(10);
    const auto filtro = [](std::optional<Instante> inicio, std::optional<Instante> fim,
                           QString placa, std::optional<QString> vaga,
                           std::optional<QString> usuario) {
        FiltroHistorico f;
        f.inicio = inicio;
        f.fim = fim;
        f.placa = std::move(placa);
        f.vagaId = std::move(vaga);
        f.usuarioId = std::move(usuario);
        return f;
    };
    const auto dia = std::chrono::hours(24);
    const FiltroHistorico filtros[] = {
        filtro({}, {}, {}, {}, {}),
        filtro(hoje, hoje + dia, {}, {}, {}),
        filtro(hoje - 7 * dia, {}, {}, {}, {}),
        filtro({}, {}, QStringLiteral("XYZ9A87"), {}, {}),
        filtro({}, {}, {}, vagaA, {}),
        filtro({}, {}, {}, {}, funcionario),
        filtro(hoje, hoje + dia, {}, vagaA, funcionario),
    };
    int n = 0;
    for (const auto& f : filtros)
        medir(QStringLiteral("buscarHistorico %1").arg(++n),
              [&](Sqlite& db) { mov.buscarHistorico(db, lote, f); });
    medir("listarNoPeriodo",
          [&](Sqlite& db) { mov.listarNoPeriodo(db, lote, hoje - 180 * dia, hoje); });
    medir("estadias do periodo", [&](Sqlite& db) {
        EstadiasDao(*banco).listarNoPeriodo(db, lote, hoje - 180 * dia, hoje);
    });
    medir("ocupacao do periodo", [&](Sqlite& db) {
        EstadiasDao(*banco).listarParaOcupacao(db, lote, hoje - 180 * dia, hoje);
    });
    medir("ranking do periodo", [&](Sqlite& db) {
        EstadiasDao(*banco).listarParaRanking(db, lote, hoje - 90 * dia, hoje);
    });

    // The audit trail: all kinds, one kind, one record.
    medir("auditoria tudo", [&](Sqlite& db) { auditoria.listar(db); });
    medir("auditoria de um tipo",
          [&](Sqlite& db) { auditoria.listar(db, {.entidade = QStringLiteral("vaga")}); });
    medir("auditoria de um registro", [&](Sqlite& db) {
        auditoria.listar(db, {.entidade = QStringLiteral("movimentacao"), .entidadeId = movAberta});
    });
    medir("logAcesso",
          [&](Sqlite& db) { LogAcessoDao(*banco).registrar(db, "consultar", "historico", dono); });

    // Shifts, counts, customers, reservations, prices, spots, users.
    TurnoDao turnos(*banco);
    medir("totais do turno", [&](Sqlite& db) {
        turnos.totais(db, lote, dono, relogio.agora() - std::chrono::hours(8), relogio.agora());
    });
    medir("listar turnos", [&](Sqlite& db) { turnos.listar(db, lote, dono); });
    medir("fechar turno", [&](Sqlite& db) { turnos.fechar(db, turno, dono, "", 0); });
    medir("abrir turno", [&](Sqlite& db) { turnos.abrir(db, funcionario, lote, funcionario); });
    ContagemDao contagens(*banco);
    medir("registrar contagem", [&](Sqlite& db) { contagens.registrar(db, 2, lote, "", dono); });
    medir("listar contagens", [&](Sqlite& db) { contagens.listar(db, lote); });
    MensalistaDao mensalistas(*banco);
    medir("mensalistas", [&](Sqlite& db) { mensalistas._carregar(db, lote); });
    medir("pagamento", [&](Sqlite& db) {
        mensalistas.registrarPagamento(db, {.autorId = dono,
                                            .competencia = "2026-02",
                                            .mensalistaId = mensalista,
                                            .pagoEm = relogio.agora(),
                                            .valor = 20000});
    });
    ReservaDao reservas(*banco);
    medir("criar reserva", [&](Sqlite& db) {
        reservas.criar(db, {.autorId = dono,
                            .estacionamentoId = lote,
                            .fim = std::nullopt,
                            .inicio = relogio.agora() + std::chrono::hours(1),
                            .nome = "Davi",
                            .vagaId = vagaB});
    });
    medir("listar reservas", [&](Sqlite& db) { reservas.listar(db, lote, relogio.agora()); });
    TabelaPrecoDao precos(*banco);
    medir("preço vigente", [&](Sqlite& db) { precos.vigente(db, lote); });
    medir("preço vigente em", [&](Sqlite& db) { precos.vigenteEm(db, lote, relogio.agora()); });
    medir("versões de preço", [&](Sqlite& db) { precos.versoes(db, lote); });
    VagaDao vagas(*banco);
    medir("vagas", [&](Sqlite& db) { vagas.listarPorEstacionamento(db, lote); });
    medir("bloquear vaga", [&](Sqlite& db) {
        Vaga v = *vagas.obter(db, vagaA);
        v.bloqueada = true;
        try {
            vagas.atualizar(db, v, dono); // refused: a vehicle is parked there
        } catch (const RegraNegocioException&) {
        }
    });
    medir("remover vaga", [&](Sqlite& db) { vagas.remover(db, vagaB, dono); });
    medir("usuários", [&](Sqlite& db) { UsuarioDao(*banco).listarPorEstacionamento(db, lote); });
    medir("veículo por placa",
          [&](Sqlite& db) { VeiculoDao(*banco).obterPorPlaca(db, QStringLiteral("ABC1234")); });

    // Conflicts and import history, and a merge of a small package (as a
    // synchronisation brings): each record is looked up by id.
    BackupDao backup(*banco);
    medir("conflitos pendentes", [&](Sqlite& db) { backup.conflitosPendentes(db); });
    medir("histórico de importação", [&](Sqlite& db) { backup.historico(db); });
    DadosBackup pacote = esperar(backup.coletar(lote));
    pacote.eventosAuditoria.clear();
    medir("mesclar", [&](Sqlite& db) {
        backup.mesclar(db, pacote, dono, lote, QStringLiteral("h"), OrigemImportacao::wifi, false);
    });
    // Another device's entry: looked up by id, inserted, then checked
    // against the spot's entries around it.
    Movimentacao outra = pacote.movimentacoes.front();
    outra.id = novoId();
    pacote.movimentacoes = {outra};
    medir("mesclar com entrada nova", [&](Sqlite& db) {
        backup.mesclar(db, pacote, dono, lote, QStringLiteral("h"), OrigemImportacao::wifi, false);
    });

    // Allowed on purpose, each for its reason.
    const auto permitido = [](const Plano& p) {
        // A plate fragment matches anywhere in the plate: no index serves
        // the infix search; the vehicles table is read and the matching
        // vehicles' movements are sorted.
        return p.operacao == QLatin1String("buscarHistorico 4");
    };

    const auto indices = esperar(banco->executar([](Sqlite& db) { return indicesDe(db); }));
    const bool mostrar = qEnvironmentVariableIntValue("VALLORA_PLANOS") == 1;
    for (const Plano& p : planos) {
        if (mostrar)
            std::fprintf(stderr, "%s\n", descrever(p).c_str());
        if (!permitido(p)) {
            EXPECT_EQ(faltas(p, indices), QStringList()) << descrever(p);
        }
    }
    EXPECT_GT(planos.size(), 60u);

    // The key lookups go through the index made for them (a plan that
    // merely avoids a scan could still walk a lot's whole history).
    const std::pair<const char*, QStringList> esperados[] = {
        {"listarAtivas", {"idx_mov_abertas"}},
        {"ativaPorPlaca", {"idx_mov_estacionamento_saida"}},
        {"buscarHistorico 1", {"idx_mov_estacionamento_entrada"}},
        {"buscarHistorico 2", {"idx_mov_estacionamento_entrada"}},
        {"buscarHistorico 4", {"idx_mov_veiculo"}},
        {"listarNoPeriodo", {"idx_mov_estacionamento_saida"}},
        {"estadias do periodo", {"idx_mov_estacionamento_saida", "idx_mov_periodo"}},
        {"ocupacao do periodo", {"idx_mov_estacionamento_saida", "idx_mov_periodo"}},
        {"ranking do periodo", {"idx_mov_estacionamento_saida", "idx_mov_periodo"}},
        {"auditoria tudo", {"idx_eventos_ocorrido"}},
        {"auditoria de um tipo", {"idx_eventos_entidade_ocorrido"}},
        {"auditoria de um registro", {"idx_eventos_entidade"}},
        {"totais do turno", {"idx_mov_estacionamento_registro", "idx_mov_periodo"}},
        {"abrir turno", {"idx_turnos_abertos"}},
    };
    for (const auto& [operacao, esperado] : esperados)
        EXPECT_EQ(indicesUsados(planos, QString::fromUtf8(operacao)), esperado) << operacao;
    for (const char* operacao : {"registrarEntrada", "bloquear vaga", "remover vaga"})
        EXPECT_TRUE(indicesUsados(planos, QString::fromUtf8(operacao))
                        .contains(QStringLiteral("idx_mov_vaga_aberta")))
            << operacao;
    EXPECT_TRUE(indicesUsados(planos, QStringLiteral("mesclar com entrada nova"))
                    .contains(QStringLiteral("idx_mov_vaga_entrada")));
    // The reports' months of closed stays come from the period index alone,
    // in its order: no row of the table is read and nothing is sorted.
    for (const char* operacao : {"estadias do periodo", "ocupacao do periodo", "ranking do periodo"}) {
        int fechadas = 0;
        for (const Plano& p : planos) {
            if (p.operacao != QLatin1String(operacao) ||
                !p.sql.contains(QLatin1String("saida_registrada_em\" >=")))
                continue;
            ++fechadas;
            ASSERT_EQ(p.linhas.size(), 1) << descrever(p);
            EXPECT_TRUE(p.linhas.front().startsWith(
                QStringLiteral("SEARCH movimentacoes USING COVERING INDEX idx_mov_periodo "
                               "(estacionamento_id=? AND saida_registrada_em>?")))
                << descrever(p);
        }
        // The exits within the start's millisecond, then the rest.
        EXPECT_EQ(fechadas, 2) << operacao;
    }
}

} // namespace
} // namespace vallora
