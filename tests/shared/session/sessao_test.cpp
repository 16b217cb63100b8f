#include "shared/equipe/espera_servico.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "shared/session/troca_de_usuario.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace vallora {
namespace {

using namespace teste;

class SessaoTest : public BancoTeste {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        const auto r = esperar(estacionamentos.criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento;
        dono = r.dono;
        ana = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Ana"));
        bia = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Bia"));
        concluir(equipe.definirPin(bia, "2468", dono.id));
        bia = *esperar(usuarios.obter(bia.id));
    }

    // What a later start of the app reads from the same folder.
    std::optional<QString> userIdGuardado() {
        MyPreferences outra(std::make_shared<ArmazemPreferencias>(pasta.path()));
        return esperar(outra.userId.value());
    }
    void guardarUserId(const QString& id) { esperar(prefs.userId.save(id)); }

    Relogio relogio;
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    EquipeService equipe{usuarios};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    TrocaDeUsuario troca{sessao, equipe};
    Estacionamento lote;
    Usuario dono, ana, bia;
};

TEST_F(SessaoTest, RestaurarCasos) {
    enum class Preparo { nada, idDoDono, idDesconhecido, idVazio, inativo, semLote };
    struct Caso {
        const char* nome;
        Preparo preparo;
        bool restaura;
    };
    for (const Caso& c :
         {Caso{"no stored id", Preparo::nada, false}, Caso{"the owner", Preparo::idDoDono, true},
          Caso{"unknown id", Preparo::idDesconhecido, false},
          Caso{"empty id", Preparo::idVazio, false},
          Caso{"deactivated user", Preparo::inativo, false},
          Caso{"user whose lot row is missing", Preparo::semLote, false}}) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir outraPasta;
        MyPreferences p(std::make_shared<ArmazemPreferencias>(outraPasta.path()));
        QString alvo;
        switch (c.preparo) {
        case Preparo::nada:
            break;
        case Preparo::idDoDono:
            alvo = dono.id;
            break;
        case Preparo::idDesconhecido:
            alvo = "ninguem";
            break;
        case Preparo::idVazio:
            break;
        case Preparo::inativo: {
            const Usuario u = concluir(equipe.adicionarFuncionario(dono.id, lote.id, "Caio"));
            concluir(equipe.definirAtivo(u, false, dono.id));
            alvo = u.id;
            break;
        }
        case Preparo::semLote: {
            const Usuario u = concluir(equipe.adicionarFuncionario(dono.id, lote.id, "Duda"));
            sql([&](Sqlite& db) {
                db.executar("PRAGMA foreign_keys = OFF");
                db.executar("UPDATE usuarios SET estacionamento_id = 'sumido' WHERE id = ?",
                            {ValorSql(u.id)});
                db.executar("PRAGMA foreign_keys = ON");
            });
            alvo = u.id;
            break;
        }
        }
        if (c.preparo != Preparo::nada)
            esperar(p.userId.save(alvo));

        Sessao s(usuarios, estacionamentos, p.userId);
        QSignalSpy usuarioMudou(&s, &Sessao::usuarioMudou);
        EXPECT_EQ(concluir(s.restaurar()), c.restaura);
        EXPECT_EQ(s.ativa(), c.restaura);
        EXPECT_EQ(usuarioMudou.count(), c.restaura ? 1 : 0);
        if (c.restaura) {
            EXPECT_EQ(s.usuario()->id, alvo);
            EXPECT_EQ(*s.estacionamento(), lote);
            EXPECT_TRUE(s.ehDono());
        } else {
            EXPECT_FALSE(s.usuario().has_value());
            EXPECT_FALSE(s.estacionamento().has_value());
        }
        // The stored id is kept either way.
        MyPreferences relida(std::make_shared<ArmazemPreferencias>(outraPasta.path()));
        const auto guardado = esperar(relida.userId.value());
        if (c.preparo == Preparo::nada)
            EXPECT_FALSE(guardado.has_value());
        else
            EXPECT_EQ(guardado, alvo);
    }
}

TEST_F(SessaoTest, RestaurarFalhoDeixaASessaoComoEstava) {
    concluir(sessao.iniciar(ana, lote));
    guardarUserId("ninguem");
    EXPECT_FALSE(concluir(sessao.restaurar()));
    EXPECT_EQ(sessao.usuario(), ana);
    EXPECT_EQ(sessao.estacionamento(), lote);
}

TEST_F(SessaoTest, IniciarGuardaOIdEMostraUsuarioELoteJuntos) {
    EXPECT_FALSE(sessao.ativa());
    EXPECT_FALSE(sessao.ehDono());
    // Observers, direct or on a later turn, find the new lot with the user.
    std::vector<std::optional<Estacionamento>> vistoNaHora, vistoDepois;
    QObject::connect(&sessao, &Sessao::usuarioMudou, &contexto, [&] {
        vistoNaHora.push_back(sessao.estacionamento());
        QTimer::singleShot(0, &contexto, [&] { vistoDepois.push_back(sessao.estacionamento()); });
    });
    QSignalSpy loteMudou(&sessao, &Sessao::estacionamentoMudou);
    concluir(sessao.iniciar(ana, lote));
    drenar(20);
    ASSERT_EQ(vistoNaHora.size(), 1u);
    EXPECT_EQ(vistoNaHora[0], lote);
    ASSERT_EQ(vistoDepois.size(), 1u);
    EXPECT_EQ(vistoDepois[0], lote);
    EXPECT_EQ(loteMudou.count(), 1);
    EXPECT_TRUE(sessao.ativa());
    EXPECT_FALSE(sessao.ehDono());
    EXPECT_EQ(userIdGuardado(), ana.id);

    // The same values again notify nobody.
    concluir(sessao.iniciar(ana, lote));
    EXPECT_EQ(vistoNaHora.size(), 1u);
    EXPECT_EQ(loteMudou.count(), 1);
}

TEST_F(SessaoTest, AtualizarEstacionamentoSoAvisaQuandoMuda) {
    concluir(sessao.iniciar(dono, lote));
    QSignalSpy usuarioMudou(&sessao, &Sessao::usuarioMudou);
    QSignalSpy loteMudou(&sessao, &Sessao::estacionamentoMudou);
    EXPECT_EQ(sessao.atualizarEstacionamento(lote), lote);
    EXPECT_EQ(loteMudou.count(), 0);
    const Estacionamento renomeado =
        esperar(estacionamentos.atualizar(lote.id, dono.id, "Rua A", "Pátio Novo"));
    EXPECT_EQ(sessao.atualizarEstacionamento(renomeado), renomeado);
    EXPECT_EQ(sessao.estacionamento(), renomeado);
    EXPECT_EQ(loteMudou.count(), 1);
    EXPECT_EQ(usuarioMudou.count(), 0);
}

TEST_F(SessaoTest, UsuariosEExigePin) {
    const Usuario caio = concluir(equipe.adicionarFuncionario(dono.id, lote.id, "Caio"));
    concluir(equipe.definirAtivo(caio, false, dono.id));
    // Without a session nothing can be listed or checked.
    EXPECT_THROW(concluir(troca.usuarios()), SessaoInativaException);
    EXPECT_THROW(troca.exigePin(bia), SessaoInativaException);
    EXPECT_THROW(concluir(troca.trocarPara(bia, {}, QString("2468"))), SessaoInativaException);

    concluir(sessao.iniciar(dono, lote));
    QStringList nomes;
    for (const Usuario& u : concluir(troca.usuarios()))
        nomes << u.nome;
    EXPECT_EQ(nomes, QStringList({"Ana", "Bia", "Dono"}));

    EXPECT_FALSE(troca.exigePin(ana));
    EXPECT_TRUE(troca.exigePin(bia));
    Usuario soSal = bia;
    soSal.pinHash.reset();
    EXPECT_FALSE(troca.exigePin(soSal));
    // The session's own user never asks, PIN or not.
    concluir(sessao.iniciar(bia, lote));
    EXPECT_FALSE(troca.exigePin(bia));
}

TEST_F(SessaoTest, TrocarParaCasos) {
    struct Caso {
        const char* nome;
        Usuario* alvo;
        std::optional<QString> pin;
        std::optional<QString> resultado;
        Usuario* depois;
    };
    const std::optional<QString> nenhum;
    const QList<Caso> casos = {
        {"own user, no PIN asked", &dono, nenhum, nenhum, &dono},
        {"protected, no PIN typed", &bia, nenhum, QString("PIN incorreto."), &dono},
        {"protected, empty PIN", &bia, QString(""), QString("PIN incorreto."), &dono},
        {"protected, wrong PIN", &bia, QString("2469"), QString("PIN incorreto."), &dono},
        {"protected, right PIN", &bia, QString("2468"), nenhum, &bia},
        {"no PIN: at once, typed PIN ignored", &ana, QString("0000"), nenhum, &ana},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        concluir(sessao.iniciar(dono, lote));
        QSignalSpy usuarioMudou(&sessao, &Sessao::usuarioMudou);
        QSignalSpy loteMudou(&sessao, &Sessao::estacionamentoMudou);
        EXPECT_EQ(concluir(troca.trocarPara(
                      *c.alvo, [] { return false; }, c.pin)),
                  c.resultado);
        EXPECT_EQ(sessao.usuario()->id, c.depois->id);
        EXPECT_EQ(usuarioMudou.count(), c.depois == &dono ? 0 : 1);
        EXPECT_EQ(loteMudou.count(), 0);
        EXPECT_EQ(sessao.estacionamento(), lote);
        EXPECT_EQ(userIdGuardado(), c.depois->id);
    }
}

TEST_F(SessaoTest, PinRemovidoNaoEPedidoNaTroca) {
    concluir(equipe.removerPin(bia, dono.id));
    const Usuario semPin = *esperar(usuarios.obter(bia.id));
    concluir(sessao.iniciar(dono, lote));
    EXPECT_FALSE(troca.exigePin(semPin));
    EXPECT_EQ(concluir(troca.trocarPara(semPin, [] { return false; })), std::nullopt);
    EXPECT_EQ(sessao.usuario()->id, bia.id);
}

TEST_F(SessaoTest, ChamadorDescartadoDuranteOPinNaoTroca) {
    concluir(sessao.iniciar(dono, lote));
    bool descartado = false;
    auto f = troca.trocarPara(
        bia, [&] { return descartado; }, QString("2468"));
    descartado = true; // gone while the hash runs
    EXPECT_EQ(concluir(f), std::nullopt);
    EXPECT_EQ(sessao.usuario(), dono);
    EXPECT_EQ(userIdGuardado(), dono.id);

    // Gone before a wrong PIN was checked: no message either.
    EXPECT_EQ(concluir(troca.trocarPara(
                  bia, [] { return true; }, QString("1111"))),
              std::nullopt);
    // Gone, target without PIN: nothing switched.
    EXPECT_EQ(concluir(troca.trocarPara(ana, [] { return true; })), std::nullopt);
    EXPECT_EQ(sessao.usuario(), dono);
}

TEST_F(SessaoTest, FalhaDoBancoAoRestaurarChegaAoChamador) {
    guardarUserId(dono.id);
    // A database whose creation step fails: every job reports the failure.
    AppDatabase quebrado{AppDatabase::abrirConexao(
        QStringLiteral(":memory:"), [](const QString&) { throw ErroBancoDados("disco cheio"); })};
    UsuarioDao usuariosQuebrados{quebrado};
    EstacionamentoDao lotesQuebrados{quebrado};
    Sessao s(usuariosQuebrados, lotesQuebrados, prefs.userId);
    auto f = s.restaurar();
    EXPECT_TRUE(aguardar([&] { return f.isFinished(); }));
    EXPECT_THROW(f.waitForFinished(), ErroBancoDados);
    EXPECT_FALSE(s.ativa());
}

TEST_F(SessaoTest, FalhaAoGuardarOUsuarioNaoIniciaASessao) {
    // A store whose folder is a plain file cannot be written.
    QTemporaryDir outra;
    const QString arquivo = outra.filePath("nao-e-pasta");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MyPreferences p(std::make_shared<ArmazemPreferencias>(arquivo));
    Sessao s(usuarios, estacionamentos, p.userId);
    QSignalSpy usuarioMudou(&s, &Sessao::usuarioMudou);
    auto iniciar = s.iniciar(ana, lote);
    EXPECT_TRUE(aguardar([&] { return iniciar.isFinished(); }));
    EXPECT_ANY_THROW(iniciar.waitForFinished());
    EXPECT_FALSE(s.ativa());
    EXPECT_EQ(usuarioMudou.count(), 0);
}

} // namespace
} // namespace vallora
