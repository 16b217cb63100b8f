/*
 * Checks the rules for team members (names, active flag, PIN) through the service and a test
 * database, and the PIN hashing helper on its own. Service calls return futures: concluir yields
 * the value of a call that should succeed, while falhaDe yields its error text, empty on success.
 * A Usuario is a snapshot, so tests read the member again after a change to see what was stored.
 */
#include "database/daos/estacionamento_dao.h"
#include "shared/equipe/equipe_service.h"
#include "shared/equipe/espera_servico.h"
#include "shared/equipe/pin_hasher.h"

namespace vallora {
namespace {

using namespace teste;

// Compared word for word with the service's failure, so a change of wording there must be repeated
// here.
const QString nomeEmUso =
    QStringLiteral("Já existe alguém com esse nome. Use outro para não confundir o histórico.");

// Members are built in declaration order, so usuarios has to stand before equipe, which receives
// it in its constructor.
class EquipeServiceTest : public BancoTeste {
protected:
    // Creates the lot together with its owner, so even the first employee added finds one name
    // already taken: "Dono".
    void SetUp() override {
        const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento.id;
        dono = r.dono;
    }

    // The id must exist in the database, because the result is dereferenced without a check.
    Usuario recarregar(const Usuario& u) { return *esperar(usuarios.obter(u.id)); }

    Relogio relogio;
    UsuarioDao usuarios{banco};
    EquipeService equipe{usuarios};
    QString lote;
    Usuario dono;
};

TEST_F(EquipeServiceTest, RegrasDoNomeAoAdicionar) {
    struct Caso {
        QString nome;
        QString falha; // empty: accepted
        QString gravado;
    };
    // The rows share one lot and run in order: every accepted name stays active for the rows after
    // it. Row one stores "Ana", so " ana ", trimmed and compared without case, is refused later,
    // while "Anã" differs by its accent and passes.
    const QList<Caso> casos = {
        {"  Ana  ", "", "Ana"},
        {"   ", "Informe o nome.", ""},
        {"", "Informe o nome.", ""},
        {QString(80, u'x'), "", QString(80, u'x')},
        {QString(81, u'x'), "O nome pode ter no máximo 80 letras.", ""},
        // blanks around do not count toward the limit
        {"  " + QString(80, u'y') + " ", "", QString(80, u'y')},
        // counted in UTF-16 units: 40 characters outside the BMP are 80 units
        {QString::fromUtf8("\U0001F697").repeated(40), "",
         QString::fromUtf8("\U0001F697").repeated(40)},
        {QString::fromUtf8("\U0001F697").repeated(41), "O nome pode ter no máximo 80 letras.", ""},
        {" ana ", nomeEmUso, ""}, // Ana is active now
        {"DONO", nomeEmUso, ""},  // the owner counts
        {"Anã", "", "Anã"},       // only case is folded
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        auto f = equipe.adicionarFuncionario(dono.id, lote, c.nome);
        const QString falha = falhaDe(f);
        EXPECT_EQ(falha, c.falha);
        // The result is read only when success was both expected and obtained, since result() on a
        // failed future would throw again.
        if (c.falha.isEmpty() && falha.isEmpty()) {
            const Usuario u = f.result();
            EXPECT_EQ(u.nome, c.gravado);
            EXPECT_EQ(u.papel, PapelUsuario::funcionario);
            EXPECT_TRUE(u.ativo);
            EXPECT_FALSE(u.pinHash.has_value());
        }
    }
}

TEST_F(EquipeServiceTest, NomeDeMembroInativoPodeSerReusadoEIdEscolhido) {
    const Usuario ana = concluir(equipe.adicionarFuncionario(dono.id, lote, "Ana"));
    // Deactivation is what frees the name; with Ana still active the next call would be refused.
    concluir(equipe.definirAtivo(ana, false, dono.id));
    const Usuario outra =
        concluir(equipe.adicionarFuncionario(dono.id, lote, " ana ", QString("id-convite")));
    EXPECT_EQ(outra.id, "id-convite");
    // Case folding serves only the comparison: the stored name is trimmed but keeps the letters as
    // typed.
    EXPECT_EQ(outra.nome, "ana");
    // Unicode lower-casing: accented capitals match their small letters.
    concluir(equipe.adicionarFuncionario(dono.id, lote, "ÉLIO"));
    EXPECT_EQ(falhaDe(equipe.adicionarFuncionario(dono.id, lote, "élio")), nomeEmUso);
    // Accents are kept when names are compared, so "Elio" does not clash with the active "ÉLIO".
    EXPECT_EQ(falhaDe(equipe.adicionarFuncionario(dono.id, lote, "Elio")), "");
}

TEST_F(EquipeServiceTest, RenomearIgnoraOProprioNome) {
    const Usuario ana = concluir(equipe.adicionarFuncionario(dono.id, lote, "Ana"));
    const Usuario bia = concluir(equipe.adicionarFuncionario(dono.id, lote, "Bia"));
    // The member's own row must be left out of the duplicate check, or changing "Ana" to "ANA"
    // would collide with itself.
    const Usuario renomeada = concluir(equipe.renomear(ana, "  ANA ", dono.id));
    EXPECT_EQ(renomeada.nome, "ANA");
    EXPECT_EQ(recarregar(ana).nome, "ANA");
    EXPECT_EQ(falhaDe(equipe.renomear(bia, "ana", dono.id)), nomeEmUso);
    EXPECT_EQ(falhaDe(equipe.renomear(bia, " ", dono.id)), "Informe o nome.");
    // Both refused renames must leave the stored row untouched.
    EXPECT_EQ(recarregar(bia).nome, "Bia");
    // An inactive member's name is free.
    concluir(equipe.definirAtivo(recarregar(ana), false, dono.id));
    EXPECT_EQ(concluir(equipe.renomear(bia, "ana", dono.id)).nome, "ana");
}

TEST_F(EquipeServiceTest, AtivoDoDonoENomeTomadoNaReativacao) {
    EXPECT_EQ(falhaDe(equipe.definirAtivo(dono, false, dono.id)),
              "O dono não pode ser desativado.");
    // The owner is refused for either value of the flag, even when it would change nothing.
    EXPECT_EQ(falhaDe(equipe.definirAtivo(dono, true, dono.id)), "O dono não pode ser desativado.");
    EXPECT_TRUE(recarregar(dono).ativo);

    const Usuario ana = concluir(equipe.adicionarFuncionario(dono.id, lote, "Ana"));
    const Usuario inativa = concluir(equipe.definirAtivo(ana, false, dono.id));
    EXPECT_FALSE(inativa.ativo);
    concluir(equipe.adicionarFuncionario(dono.id, lote, "ANA"));
    // The name was free while Ana was inactive and "ANA" took it. Reactivating her would put two
    // active members with the same name in one lot.
    EXPECT_EQ(falhaDe(equipe.definirAtivo(inativa, true, dono.id)), nomeEmUso);
    EXPECT_FALSE(recarregar(ana).ativo);
    // Deactivating an employee never checks names.
    EXPECT_FALSE(concluir(equipe.definirAtivo(inativa, false, dono.id)).ativo);
}

TEST(PinValido, FormaDoPin) {
    struct Caso {
        const char* pin;
        bool valido;
    };
    // The whole text must be four to six ASCII digits. The "1234\n" row matters if the check is a
    // regular expression, because $ also matches just before a final newline.
    for (const Caso& c : std::initializer_list<Caso>{{"1234", true},
                                                     {"123456", true},
                                                     {"0000", true},
                                                     {"123", false},
                                                     {"1234567", false},
                                                     {"12a4", false},
                                                     {" 1234", false},
                                                     {"1234 ", false},
                                                     {"1234\n", false},
                                                     {"\n1234", false},
                                                     {"12\n34", false},
                                                     {"", false}}) {
        EXPECT_EQ(EquipeService::pinValido(QString::fromUtf8(c.pin)), c.valido) << c.pin;
    }
    // Digits of other scripts are not ASCII digits.
    EXPECT_FALSE(EquipeService::pinValido(QString::fromUtf8("١٢٣٤")));
    EXPECT_FALSE(EquipeService::pinValido(QString::fromUtf8("１２３４")));
}

TEST(PinHasherTest, SalEHashComSeusTamanhos) {
    const QString sal = PinHasher::novoSal();
    EXPECT_EQ(sal.size(), 16);
    // Twelve bytes are a multiple of three, so they encode to exactly 16 Base64 characters with no
    // padding.
    EXPECT_EQ(QByteArray::fromBase64(sal.toLatin1()).size(), 12);
    EXPECT_NE(PinHasher::novoSal(), sal);

    const QString h1 = PinHasher::calcular("1234", sal);
    // A 32-byte SHA-256 result takes 44 Base64 characters: ten full groups of three bytes, then
    // two bytes left over, which give the single '=' at the end.
    EXPECT_EQ(h1.size(), 44);
    EXPECT_TRUE(h1.endsWith('='));
    EXPECT_EQ(PinHasher::calcular("1234", sal), h1);
    EXPECT_NE(PinHasher::calcular("1234", PinHasher::novoSal()), h1);
    EXPECT_NE(PinHasher::calcular("1235", sal), h1);
}

TEST(PinHasherTest, VetorConhecido) {
    // PBKDF2-HMAC-SHA256, password "1234", salt bytes 00..0b, 20000 rounds,
    // computed independently with Python's hashlib.pbkdf2_hmac.
    const QString sal =
        QString::fromLatin1(QByteArray::fromHex("000102030405060708090a0b").toBase64());
    // Pins the algorithm and its parameters. Tests that compare calcular with itself would still
    // pass after a change in the number of rounds, yet hashes already stored would stop matching.
    EXPECT_EQ(PinHasher::calcular("1234", sal),
              QStringLiteral("NnXy3epCbGrvS/x1RV8cgUqR4zL7SPTNHGNb7zvwrWY="));
}

TEST_F(EquipeServiceTest, DefinirPinNaoEsperaOHashNaThreadQueChama) {
    const Usuario ana = concluir(equipe.adicionarFuncionario(dono.id, lote, "Ana"));
    // The call hands the hash to a worker and returns at once; the result
    // arrives on a later turn of this thread's event loop.
    auto definir = equipe.definirPin(ana, "1357", dono.id);
    auto conferir = equipe.pinConfere(recarregar(ana), "0000");
    // Fails if definirPin does its hashing before it returns.
    EXPECT_FALSE(definir.isFinished());
    concluir(definir);
    EXPECT_TRUE(concluir(conferir)); // checked against the member as it was read
    // Only a fresh read carries the new hash and salt; the earlier snapshot, without a PIN,
    // accepted "0000".
    EXPECT_TRUE(concluir(equipe.pinConfere(recarregar(ana), "1357")));
}

TEST_F(EquipeServiceTest, DefinirConferirERemoverPin) {
    const Usuario ana = concluir(equipe.adicionarFuncionario(dono.id, lote, "Ana"));
    EXPECT_TRUE(concluir(equipe.pinConfere(ana, ""))); // no PIN: nothing to check
    EXPECT_TRUE(concluir(equipe.pinConfere(ana, "9999")));

    for (const char* ruim : {"123", "1234\n", " 1234", "abcd"}) {
        EXPECT_EQ(falhaDe(equipe.definirPin(ana, ruim, dono.id)),
                  "O PIN precisa ter de 4 a 6 números.")
            << ruim;
    }
    EXPECT_FALSE(recarregar(ana).pinHash.has_value());

    concluir(equipe.definirPin(ana, "2468", dono.id));
    const Usuario comPin = recarregar(ana);
    // Stops the test here if either is absent, because both are dereferenced below.
    ASSERT_TRUE(comPin.pinHash && comPin.pinSal);
    EXPECT_EQ(comPin.pinSal->size(), 16);
    EXPECT_EQ(*comPin.pinHash, PinHasher::calcular("2468", *comPin.pinSal));
    EXPECT_TRUE(concluir(equipe.pinConfere(comPin, "2468")));
    EXPECT_FALSE(concluir(equipe.pinConfere(comPin, "")));
    EXPECT_FALSE(concluir(equipe.pinConfere(comPin, "2469")));
    // Input is not trimmed when checked, so a trailing space makes the right PIN fail.
    EXPECT_FALSE(concluir(equipe.pinConfere(comPin, "2468 ")));

    // A second PIN gets a new salt.
    concluir(equipe.definirPin(comPin, "2468", dono.id));
    // The PIN is again "2468", so a changed salt shows that it is drawn per call and not reused
    // from the member.
    EXPECT_NE(recarregar(ana).pinSal, comPin.pinSal);

    concluir(equipe.removerPin(comPin, dono.id));
    const Usuario semPin = recarregar(ana);
    EXPECT_FALSE(semPin.pinHash.has_value());
    EXPECT_FALSE(semPin.pinSal.has_value());
    EXPECT_TRUE(concluir(equipe.pinConfere(semPin, "")));

    // A hash without its salt is no PIN.
    Usuario soHash = comPin;
    soHash.pinSal.reset();
    EXPECT_TRUE(concluir(equipe.pinConfere(soHash, "")));
}

TEST(PinHasherTest, ComparacaoDeHashes) {
    EXPECT_TRUE(PinHasher::iguais("abc=", "abc="));
    EXPECT_FALSE(PinHasher::iguais("abc=", "abd="));
    // A matching prefix is not enough: the lengths must agree too.
    EXPECT_FALSE(PinHasher::iguais("abc=", "abc"));
    EXPECT_TRUE(PinHasher::iguais("", ""));
}

} // namespace
} // namespace vallora
