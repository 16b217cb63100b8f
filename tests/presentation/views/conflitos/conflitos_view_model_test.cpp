// The conflicts screen's view model over a real database: the differences
// between two versions (the keys left out, numbers and absent values, labels
// and values as the audit shows them, authors and times), the cards from the
// live list, deciding (kept, swapped, a failure), the busy flag across every
// card, and nothing after dispose.

#include "database/daos/backup_dao.h"
#include "database/escrita.h"
#include "presentation/views/conflitos/conflitos_view_model.h"
#include "presentation/widgets/rotulos_auditoria.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

namespace vallora {
namespace {

using namespace teste;
using std::chrono::minutes;

// Table-driven: each row holds a name, the JSON of the version in force, the JSON of the other
// version and the exact list of differences expected. An empty list means the two must count as
// equal. A new rule of the comparison gets its own row here.
TEST(CompararVersoes, FieldsThatDifferOverTheVersionInForce) {
    struct Caso {
        const char* nome;
        const char* atual;
        const char* outra;
        QList<CampoDiferente> campos;
    };
    // Builds an expected entry through RotulosAuditoria itself, so the table pins which fields
    // differ and which raw values they carry, not the wording of the labels. A null pointer
    // becomes nullopt, the absent value: campo("identificador", "B7", nullptr) is a field the
    // other version lacks.
    const auto campo = [](const char* chave, const char* atual, const char* outra) {
        const QString c = QString::fromLatin1(chave);
        const auto texto = [](const char* v) {
            return v ? std::optional<QString>(QString::fromLatin1(v)) : std::nullopt;
        };
        return CampoDiferente{RotulosAuditoria::campo(c), RotulosAuditoria::valor(c, texto(atual)),
                              RotulosAuditoria::valor(c, texto(outra))};
    };
    // The comparison is not symmetric: B7 against {} gives one entry, {} against B7 gives none.
    // The number row puts 12.0 once on each side, and sets an explicit null against a missing key,
    // so neither side is normalised alone.
    const QList<Caso> casos{
        {"only bookkeeping keys differ",
         R"({"id":"a","criadoEm":"x","alteradoEm":"2026-01-05T13:00:00Z","autorId":"u1",)"
         R"("estacionamentoId":"e1","identificador":"A1"})",
         R"({"id":"b","criadoEm":"y","alteradoEm":"2026-01-05T14:00:00Z","autorId":"u2",)"
         R"("estacionamentoId":"e2","identificador":"A1"})",
         {}},
        {"secrets are never compared nor shown",
         R"({"pinHash":"h1","pinSal":"s1","segredoSync":"k1"})",
         R"({"pinHash":"h2","pinSal":"s2","segredoSync":"k2"})",
         {}},
        {"12.0 is 12, null is absent",
         R"({"x":12,"y":12.0,"observacao":null})",
         R"({"x":12.0,"y":12})",
         {}},
        {"a field absent in the other version",
         R"({"identificador":"B7"})",
         R"({})",
         {campo("identificador", "B7", nullptr)}},
        {"keys only in the other version are not compared",
         R"({})",
         R"({"identificador":"B7"})",
         {}},
        {"a fraction is a difference", R"({"x":12.5})", R"({"x":12})", {campo("x", "12.5", "12")}},
        {"not an object reads as empty", R"([1,2])", R"({"x":1})", {}},
        {"damaged text reads as empty", R"({"x":)", R"({"x":1})", {}},
    };
    for (const Caso& c : casos) {
        const VersoesConflito v =
            compararVersoes(QString::fromUtf8(c.atual), QString::fromUtf8(c.outra));
        // Compares the whole list, so a missing, extra or misplaced entry fails too. EXPECT lets
        // the remaining rows run after a failure, and the row's name tells which one broke.
        EXPECT_EQ(v.campos, c.campos) << c.nome;
    }
}

// The two texts hold the same three keys in opposite order. The other version would put x first
// and the alphabet bloqueada, so identificador in front rules out both.
TEST(CompararVersoes, KeepsTheOrderAndTheAuditLabelsOfTheVersionInForce) {
    const VersoesConflito v =
        compararVersoes(QStringLiteral(R"({"identificador":"B7","bloqueada":true,"x":300})"),
                        QStringLiteral(R"({"x":100,"bloqueada":false,"identificador":"A1"})"));
    // Must stop the test on a mismatch, since entries 1 and 2 are indexed below.
    ASSERT_EQ(v.campos.size(), 3);
    QStringList rotulos;
    for (const CampoDiferente& c : v.campos)
        rotulos << c.rotulo;
    // The version in force's order, not the other's nor the alphabet's.
    EXPECT_EQ(rotulos.first(), RotulosAuditoria::campo(QStringLiteral("identificador")));
    // JSON booleans reach the screen as words: true reads "Sim" and false "Não".
    EXPECT_EQ(v.campos[1].atual, QStringLiteral("Sim"));
    EXPECT_EQ(v.campos[1].outra, QStringLiteral("Não"));
    EXPECT_EQ(v.campos[2].atual,
              RotulosAuditoria::valor(QStringLiteral("x"), QStringLiteral("300")));
}

TEST(CompararVersoes, AuthorsAndTimes) {
    // The stored times are UTC and the texts are local, so the zone is fixed for the whole test;
    // otherwise the expected hour would depend on the machine. With São Paulo three hours behind,
    // 13:45:07Z reads 10:45, the seconds dropped.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const VersoesConflito v = compararVersoes(
        QStringLiteral(R"({"autorId":"u1","alteradoEm":"2026-01-05T13:45:07.000Z"})"),
        QStringLiteral(R"({"autorId":7,"alteradoEm":"ontem"})"));
    EXPECT_EQ(v.autorAtual, QStringLiteral("u1"));
    // An author that is not a JSON string, here the number 7, counts as no author instead of being
    // turned into text.
    EXPECT_EQ(v.autorOutra, std::nullopt);
    EXPECT_EQ(v.quandoAtual, QStringLiteral("05/01/2026 10:45"));
    // A time that cannot be parsed shows the same dash as a time that is absent.
    EXPECT_EQ(v.quandoOutra, QStringLiteral("—"));
    EXPECT_EQ(quandoConflito(std::nullopt), QStringLiteral("—"));
}

class ConflitosTest : public PatioTeste {
protected:
    // Returns only after the first load has ended or the wait has given up, so tests can read the
    // total and the rows at once. It needs a database that answers: call it before holding the
    // database with BancoOcupado.
    std::unique_ptr<ConflitosViewModel> abrir() {
        auto vm = std::make_unique<ConflitosViewModel>(ConflitosViewModel::Dependencias{
            backups, casca.messenger, casca.navigator, sessao, usuarios});
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
        return vm;
    }

    // The spot `vaga` changed later on the other device by `autor`: the
    // merge keeps that version and sets this one aside.
    QString conflitoDeVaga(const Vaga& vaga, const QString& identificador,
                           const QString& autor = QStringLiteral("u-outro")) {
        DadosBackup d;
        d.estacionamentoId = lote.id;
        Vaga v = vaga;
        v.identificador = identificador;
        // The later time is what makes the incoming version win. For a spot A1 received as B7, B7
        // ends up in force and A1 becomes the alternative.
        v.alteradoEm = relogio.agora() + minutes(1);
        v.autorId = autor;
        d.vagas = {v};
        esperar(backups.mesclar(d, dono.id, lote.id, QString(), OrigemImportacao::wifi, false));
        // The conflict's id is found by the spot it refers to. The result is empty if the merge
        // recorded no conflict, and the first match is taken, so use each spot for one conflict
        // only.
        return sql([&](Sqlite& db) {
            for (const ConflitoMesclagem& c : selecionar<ConflitoMesclagem>(db))
                if (c.entidadeId == vaga.id)
                    return c.id;
            return QString();
        });
    }

    // A conflict stored as it stands (its versions as given).
    QString guardar(const QString& atual, const QString& outra) {
        // Writes the row directly, without a merge, which allows versions a merge would not
        // produce, such as broken JSON. The entity id matches no spot.
        const QString id = novoId();
        sql([&](Sqlite& db) {
            inserir(db, ConflitoMesclagem{.id = id,
                                          .tipo = "vaga",
                                          .entidadeId = "sem-registro",
                                          .descricao = "Vaga Z9",
                                          .versaoAtual = atual,
                                          .versaoAlternativa = outra,
                                          .origem = OrigemImportacao::arquivo,
                                          .status = StatusConflito::pendente,
                                          .criadoEm = agoraUtc()});
        });
        return id;
    }

    // Reads a cell by role name, as a QML delegate does, by looking the name up backwards in
    // roleNames(). A misspelt name gives key 0, which is Qt::DisplayRole, and not an error.
    static QVariant papel(ConflitosViewModel& vm, int linha, const char* nome) {
        ModeloListaBase* m = vm.lista();
        return m->data(m->index(linha), m->roleNames().key(nome));
    }

    BackupDao backups{banco};
};

TEST_F(ConflitosTest, EmptyListEndsLoading) {
    auto vm = abrir();
    EXPECT_EQ(vm->total(), 0);
    EXPECT_EQ(vm->lista()->rowCount(), 0);
}

TEST_F(ConflitosTest, ACardShowsTheDifferencesAuthorsAndOrigin) {
    const Vaga a1 = novaVaga(QStringLiteral("A1"));
    conflitoDeVaga(a1, QStringLiteral("B7"));
    auto vm = abrir();
    ASSERT_EQ(vm->lista()->rowCount(), 1);
    EXPECT_EQ(papel(*vm, 0, "origem").toString(), QStringLiteral("Recebido por Wi-Fi"));
    EXPECT_EQ(papel(*vm, 0, "rotulos").toStringList(),
              QStringList{RotulosAuditoria::campo(QStringLiteral("identificador"))});
    // The lists "rotulos", "atuais" and "outras" run in parallel: the same position in each
    // belongs to the same field.
    EXPECT_EQ(papel(*vm, 0, "atuais").toStringList(), QStringList{"B7"});
    EXPECT_EQ(papel(*vm, 0, "outras").toStringList(), QStringList{"A1"});
    // In force: the other device's author, unknown here; the other: Ana's.
    EXPECT_TRUE(papel(*vm, 0, "linhaAtual")
                    .toString()
                    .startsWith(QStringLiteral("Valendo agora: alterada por — em ")));
    EXPECT_EQ(papel(*vm, 0, "linhaOutra").toString(),
              QStringLiteral("Outra versão: alterada por Ana em 05/01/2026 10:45"));
}

// After both merges B1 and B2 are in force. Keeping leaves B1 in place, swapping writes A2 back
// over B2, and either decision takes the conflict off the list.
TEST_F(ConflitosTest, KeepingAndSwapping) {
    const Vaga a1 = novaVaga(QStringLiteral("A1"));
    const Vaga a2 = novaVaga(QStringLiteral("A2"));
    const QString manter = conflitoDeVaga(a1, QStringLiteral("B1"));
    const QString trocar = conflitoDeVaga(a2, QStringLiteral("B2"));
    auto vm = abrir();
    ASSERT_EQ(vm->total(), 2);

    EXPECT_TRUE(desfechoDe(vm->manter(manter)).ok());
    // The total follows the live list, which may refresh after the decision has finished, hence
    // the wait.
    ASSERT_TRUE(aguardar([&] { return vm->total() == 1; }));
    EXPECT_EQ(esperar(vagas.obter(a1.id))->identificador, QStringLiteral("B1"));

    EXPECT_TRUE(desfechoDe(vm->usarOutra(trocar)).ok());
    ASSERT_TRUE(aguardar([&] { return vm->total() == 0; }));
    EXPECT_EQ(esperar(vagas.obter(a2.id))->identificador, QStringLiteral("A2"));
    EXPECT_EQ(casca.host.textos(),
              (QStringList{"sucesso: Versão mantida.", "sucesso: Versão trocada."}));
    EXPECT_FALSE(vm->ocupado().valor());
}

TEST_F(ConflitosTest, OneDecisionAtATimeAcrossEveryCard) {
    const QString c1 = conflitoDeVaga(novaVaga(QStringLiteral("A1")), QStringLiteral("B1"));
    const QString c2 = conflitoDeVaga(novaVaga(QStringLiteral("A2")), QStringLiteral("B2"));
    auto vm = abrir();
    // Holds the database so that the first decision stays unfinished while the others are tried.
    BancoOcupado ocupado(banco);
    auto primeira = vm->usarOutra(c1);
    EXPECT_TRUE(vm->ocupado().valor());
    // The other card's buttons, and the same card's, refuse.
    EXPECT_EQ(desfechoDe(vm->manter(c2)).tipo, Desfecho::Tipo::recusada);
    // The refusal has to come without touching the database, which is still held at this point.
    EXPECT_EQ(desfechoDe(vm->usarOutra(c1)).tipo, Desfecho::Tipo::recusada);
    ocupado.liberar();
    EXPECT_TRUE(desfechoDe(primeira).ok());
    EXPECT_FALSE(vm->ocupado().valor());
    ASSERT_TRUE(aguardar([&] { return vm->total() == 1; }));
    // A single message: the refused taps say nothing to the user.
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Versão trocada."});
}

TEST_F(ConflitosTest, AFailedSwapLeavesTheConflictPendingWithTheFixedSentence) {
    // The other version cannot be written: no such record, no valid JSON.
    const QString id = guardar(QStringLiteral(R"({"identificador":"Z9"})"), QStringLiteral("{"));
    auto vm = abrir();
    ASSERT_EQ(vm->total(), 1);
    const Desfecho d = desfechoDe(vm->usarOutra(id));
    EXPECT_EQ(d.tipo, Desfecho::Tipo::falha);
    EXPECT_EQ(casca.host.textos(), QStringList{"erro: Não foi possível concluir."});
    EXPECT_FALSE(vm->ocupado().valor());
    // Lets a queued list update arrive first. Waiting for a total of 1 would prove nothing, as it
    // is already 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm->total(), 1);
    // The broken "{" reads as an empty object, so identificador counts as present on one side only
    // and gives one label.
    EXPECT_EQ(papel(*vm, 0, "rotulos").toStringList().size(), 1);
}

TEST_F(ConflitosTest, OnlyInternalDifferencesAndUnknownAuthors) {
    // id is equal and the other keys are never compared, so no field is listed. "ninguem" matches
    // no user and "x" is no date, which gives the two dashes.
    guardar(QStringLiteral(R"({"id":"g1","autorId":"ninguem","alteradoEm":"x","pinHash":"a"})"),
            QStringLiteral(R"({"id":"g1","autorId":"u9","alteradoEm":"y","pinHash":"b"})"));
    auto vm = abrir();
    ASSERT_EQ(vm->total(), 1);
    EXPECT_TRUE(papel(*vm, 0, "rotulos").toStringList().isEmpty());
    EXPECT_EQ(papel(*vm, 0, "linhaAtual").toString(),
              QStringLiteral("Valendo agora: alterada por — em —"));
}

TEST_F(ConflitosTest, NothingAfterDispose) {
    const QString c1 = conflitoDeVaga(novaVaga(QStringLiteral("A1")), QStringLiteral("B1"));
    auto vm = abrir();
    BancoOcupado ocupado(banco);
    auto decisao = vm->manter(c1);
    // Disposing while the write is held makes the order certain: the decision can only complete
    // after the screen is gone. Its future must still finish, as interrupted, and show no message.
    vm->dispose();
    ocupado.liberar();
    EXPECT_EQ(desfechoDe(decisao).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

} // namespace
} // namespace vallora
