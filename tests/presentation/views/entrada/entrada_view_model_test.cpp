// The entry screen's view model over a real database: the plate as typed, the
// yard check and its stale answers, the spot and its reservation as loaded,
// and registering the entry with its time, origin, failures and busy flag.

#include "presentation/views/entrada/entrada_view_model.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QSignalSpy>

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

class EntradaTest : public PatioTeste {
protected:
    // The base set-up comes first because the two spots are created in the lot it prepares. Tests
    // mostly open the form on A1 and use A3 for what must exist elsewhere.
    void SetUp() override {
        PatioTeste::SetUp();
        a1 = novaVaga("A1");
        a3 = novaVaga("A3");
    }

    // Returns with the spot already loaded. Tests that need to act before the load ends build the
    // view model themselves. The dependencies are given by position and must follow the struct's
    // field order. EXPECT is used because ASSERT cannot be used in a function that returns a
    // value.
    std::unique_ptr<EntradaViewModel> abrir(const QString& vagaId) {
        auto vm = std::make_unique<EntradaViewModel>(EntradaViewModel::Dependencias{
            casca.messenger, movimentacoes, casca.navigator, reservas, sessao, vagaId, vagas});
        EXPECT_TRUE(terminou(vm->carregamento()));
        return vm;
    }
    // Types the plate and waits for the yard check it started.
    void digitar(EntradaViewModel& vm, const QString& texto) {
        // Setting the text starts the check, so the future must be asked for afterwards; taken
        // earlier, it would belong to the previous plate.
        vm.placa().definirTexto(texto);
        EXPECT_TRUE(terminou(vm.verificacaoPatio()));
        // Delivers what is still queued for this thread, so the answer is in place before a test
        // reads the warning.
        QCoreApplication::processEvents();
    }
    // No `fim` makes an open-ended reservation, and the default empty plate makes one that names
    // no vehicle.
    ReservaVaga reservar(const Vaga& vaga, Instante inicio, std::optional<Instante> fim,
                         const QString& placaReservada = {}, const QString& nome = "Beto") {
        return esperar(reservas.criar(NovaReserva{.autorId = dono.id,
                                                  .estacionamentoId = lote.id,
                                                  .fim = fim,
                                                  .inicio = inicio,
                                                  .nome = nome,
                                                  .placa = placaReservada,
                                                  .vagaId = vaga.id}));
    }

    Vaga a1, a3;
};

TEST_F(EntradaTest, PlacaDigitadaTabela) {
    struct Caso {
        QString texto;
        QString reconhecida; // normalised text, empty: none
        QString linha, erro, dica;
    };
    const QString dica = "Formato antigo (ABC1234) ou Mercosul (ABC1D23)";
    // A text that is still too short keeps the hint, a full-length one that fits neither format
    // gives the error, and a recognised plate replaces both with its own line. Spaces and the
    // hyphen are dropped: "ABC 1234" becomes ABC1234.
    const Caso casos[] = {
        {"", "", "", "", dica},
        {"ABC12", "", "", "", dica},
        {"abc1d23", "ABC1D23", "Placa Mercosul · ABC1D23", "", ""},
        {"ABC-1234", "ABC1234", "Placa Antigo · ABC-1234", "", ""},
        {"ABC 1234", "ABC1234", "Placa Antigo · ABC-1234", "", ""},
        {"ABCD123", "", "", "Placa fora dos formatos aceitos", ""},
        // Seven characters of the field, six of a plate: still refused.
        {"ABC-123", "", "", "Placa fora dos formatos aceitos", ""},
        {"ABC1D2", "", "", "", dica},
    };
    // One view model serves all the rows, so each also checks that the texts of the row before are
    // gone.
    auto vm = abrir(a1.id);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        digitar(*vm, c.texto);
        const auto& r = vm->placaReconhecida().valor();
        EXPECT_EQ(r ? r->texto : QString(), c.reconhecida);
        EXPECT_EQ(vm->placaLinha(), c.linha);
        EXPECT_EQ(vm->placaErro(), c.erro);
        EXPECT_EQ(vm->placaDica(), c.dica);
        EXPECT_EQ(vm->podeRegistrar(), !c.reconhecida.isEmpty());
    }
}

TEST_F(EntradaTest, PlacaNoPatioAvisaSemDesabilitarEConfirmarRecusa) {
    // One vehicle in a spot and one without: the two give different sentences in the warning.
    entrar("ABC1234", a3);
    entrarAvulsa("BRA2E19");
    auto vm = abrir(a1.id);

    digitar(*vm, "abc1234");
    EXPECT_EQ(vm->aviso().valor(), "ABC-1234 já está no pátio, na vaga A3.");
    EXPECT_TRUE(vm->podeRegistrar());

    // The hyphen gives the same plate: nothing changes, no new check.
    QSignalSpy avisos(vm.get(), &EntradaViewModel::avisoMudou);
    vm->placa().definirTexto("ABC-1234");
    EXPECT_EQ(vm->aviso().valor(), "ABC-1234 já está no pátio, na vaga A3.");
    EXPECT_EQ(avisos.count(), 0);

    // Confirming is refused by the data access with the same sentence.
    EXPECT_EQ(desfechoDe(vm->confirmar()).erro(), "ABC-1234 já está no pátio, na vaga A3.");
    EXPECT_EQ(vm->erro().valor(), "ABC-1234 já está no pátio, na vaga A3.");

    // Editing the plate clears the warning and the error at once.
    vm->placa().definirTexto("ABC123");
    EXPECT_EQ(vm->aviso().valor(), "");
    EXPECT_EQ(vm->erro().valor(), "");

    digitar(*vm, "BRA2E19");
    EXPECT_EQ(vm->aviso().valor(), "BRA2E19 já está no pátio, sem vaga na planta.");
    digitar(*vm, "BRA2E18");
    EXPECT_EQ(vm->aviso().valor(), "");
}

// The yard check of a plate no longer in the field is dropped: the user kept
// typing while the database was busy.
TEST_F(EntradaTest, VerificacaoVelhaDoPatioDescartada) {
    entrar("ABC1234", a3);
    auto vm = abrir(a1.id);
    {
        // With the worker held, the answer for ABC1234 cannot arrive until the text has changed to
        // ABC123.
        BancoOcupado ocupado(banco);
        vm->placa().definirTexto("ABC1234");
        vm->placa().definirTexto("ABC123");
        ocupado.liberar();
        EXPECT_TRUE(terminou(vm->verificacaoPatio()));
        // The check has ended; this leaves time for its answer to be delivered and, if it were not
        // dropped, to show as a warning.
        drenar(50);
    }
    EXPECT_EQ(vm->aviso().valor(), "");
    // Left in the field, the same plate's answer is shown.
    digitar(*vm, "ABC1234");
    EXPECT_EQ(vm->aviso().valor(), "ABC-1234 já está no pátio, na vaga A3.");
}

TEST_F(EntradaTest, VagaCarregadaComTipoEPreferencial) {
    const Vaga m1 = novaVaga("M1", TipoVeiculo::moto, CategoriaVaga::idoso);
    const Vaga p1 = novaVaga("P1", TipoVeiculo::carro, CategoriaVaga::pcd);

    // The spot id is given at construction, so each spot needs its own view model.
    auto moto = abrir(m1.id);
    EXPECT_FALSE(moto->carregando().valor());
    // The form's vehicle type starts from the spot's type, with no plate typed yet.
    EXPECT_EQ(moto->tipo().valor(), TipoVeiculo::moto);
    EXPECT_EQ(moto->vagaTitulo(), "Vaga M1");
    EXPECT_EQ(moto->vagaDetalhe(), "Moto · livre");
    EXPECT_TRUE(moto->vagaMoto());
    EXPECT_EQ(moto->preferencialTitulo(), "Vaga preferencial: Idoso (60+)");
    EXPECT_EQ(moto->preferencialIcone(), "elderly");

    auto pcd = abrir(p1.id);
    EXPECT_EQ(pcd->tipo().valor(), TipoVeiculo::carro);
    EXPECT_EQ(pcd->preferencialTitulo(), "Vaga preferencial: Pessoa com deficiência");
    EXPECT_EQ(pcd->preferencialIcone(), "accessible");

    auto comum = abrir(a1.id);
    // An empty title stands for no preferential notice.
    EXPECT_EQ(comum->preferencialTitulo(), "");
    EXPECT_EQ(comum->vagaDetalhe(), "Carro · livre");
}

// No such spot, a removed one, the walk-in spot or another lot's spot: "Vaga
// não encontrada", and confirming writes nothing.
TEST_F(EntradaTest, VagaQueNaoRecebeEntradaEhNaoEncontrada) {
    const Vaga removida = novaVaga("R1");
    esperar(vagas.remover(removida.id, dono.id));
    entrarAvulsa("BRA2E19");
    // A walk-in entry has a spot record of its own. It can be taken from the front of the list
    // because that is the one vehicle in the yard.
    const Vaga avulsa = ativas().front().vaga;
    const auto outro = esperar(estacionamentos.criarComDono("", "Caio", "Outro Pátio"));
    // Has the same label as this lot's A1, so the refusal has to come from the lot it belongs to
    // and not from its name.
    const Vaga deOutro = esperar(vagas.criar(outro.dono.id, outro.estacionamento.id,
                                             {.identificador = "A1", .largura = 60, .altura = 120}));
    // Taken after the walk-in entry, which has already written a movement; the check below
    // compares against this and not against zero.
    const qint64 antes = contar("movimentacoes");

    for (const QString& id : {QString("nao-existe"), removida.id, avulsa.id, deOutro.id}) {
        SCOPED_TRACE(id.toStdString());
        auto vm = abrir(id);
        EXPECT_FALSE(vm->carregando().valor());
        EXPECT_FALSE(vm->temVaga());
        digitar(*vm, "ABC1D23");
        // The plate is valid here, so the missing spot alone causes the refusal, and it comes
        // without an error text.
        EXPECT_EQ(desfechoDe(vm->confirmar()).tipo, Desfecho::Tipo::recusada);
        EXPECT_EQ(vm->erro().valor(), "");
    }
    EXPECT_EQ(contar("movimentacoes"), antes);
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

TEST(TextosReserva, TituloEDetalheTabela) {
    // Fixes the zone for the dates in the texts: 21:30 UTC is shown as 18:30.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    ReservaVaga semPlaca;
    semPlaca.nome = "Beto";
    // Copied while there is no plate and no end yet, so the reservations differ just in the fields
    // set afterwards.
    ReservaVaga comPlaca = semPlaca;
    comPlaca.placa = "ABC1234";
    comPlaca.fim = Instante::utc(QDate(2026, 1, 5), QTime(21, 30));
    ReservaVaga placaEstranha = semPlaca;
    placaEstranha.placa = "AB12";

    const auto abc = Placa::validar(u"ABC1234");
    const auto outra = Placa::validar(u"XYZ1D23");
    const QString confira = "Confira se é o cliente antes de registrar.";
    struct Caso {
        const ReservaVaga* reserva;
        std::optional<ResultadoPlaca> digitada;
        TextosReserva esperado;
    };
    // Plates are compared when the reservation has one and one was typed. Equal plates drop the
    // request to check the customer, different ones name the reserved plate, and with either side
    // missing the request stays.
    const Caso casos[] = {
        {&semPlaca, std::nullopt, {"Vaga reservada para Beto", "sem data para terminar · " + confira}},
        {&semPlaca, abc, {"Vaga reservada para Beto", "sem data para terminar · " + confira}},
        {&comPlaca, std::nullopt, {"Vaga reservada para Beto", "até 05/01/2026 18:30 · " + confira}},
        {&comPlaca, abc, {"Vaga reservada para Beto · placa confere", "até 05/01/2026 18:30"}},
        {&comPlaca, outra,
         {"Vaga reservada para Beto · placa diferente",
          "até 05/01/2026 18:30 · A reservada é ABC-1234."}},
        // A stored plate that is not a valid one is shown as it stands.
        {&placaEstranha, outra,
         {"Vaga reservada para Beto · placa diferente",
          "sem data para terminar · A reservada é AB12."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.titulo.toStdString() + " / " + c.esperado.detalhe.toStdString());
        EXPECT_EQ(textosReserva(*c.reserva, c.digitada), c.esperado);
    }
}

TEST_F(EntradaTest, ReservaEmVigorDaPrimeiraListaESoDestaVaga) {
    const Instante agora = relogio.agora();
    // Not shown: cancelled, starting later, ended, another spot's.
    const ReservaVaga cancelada = reservar(a1, agora - 1h, std::nullopt, {}, "Cancelada");
    esperar(reservas.cancelar(cancelada.id, dono.id));
    reservar(a1, agora + 1h, agora + 2h, {}, "Depois");
    // Ended one second ago, the closest case on the far side of the end.
    reservar(a1, agora - 3h, agora - 1s, {}, "Passou");
    reservar(a3, agora - 1h, std::nullopt, {}, "Outra vaga");
    {
        auto vm = abrir(a1.id);
        EXPECT_FALSE(vm->reservaDaVaga().valor().has_value());
        EXPECT_EQ(vm->reservaTitulo(), "");
        // Loaded once: a reservation made while the screen is open is not
        // shown.
        reservar(a1, agora, agora + 1h, "ABC1234", "Nova");
        drenar(50);
        EXPECT_FALSE(vm->reservaDaVaga().valor().has_value());
    }

    auto vm = abrir(a1.id);
    ASSERT_TRUE(vm->reservaDaVaga().valor().has_value());
    EXPECT_EQ(vm->reservaDaVaga().valor()->nome, "Nova");
    EXPECT_EQ(vm->reservaTitulo(), "Vaga reservada para Nova");
    // The title depends on the typed plate as well as on the reservation, so typing must announce
    // a change of text.
    QSignalSpy textos(vm.get(), &EntradaViewModel::reservaTextoMudou);
    digitar(*vm, "ABC1234");
    EXPECT_EQ(vm->reservaTitulo(), "Vaga reservada para Nova · placa confere");
    // At least one, because the number of signals for a single edit is not fixed here.
    EXPECT_GE(textos.count(), 1);
    // The reservation never blocks the entry.
    EXPECT_TRUE(desfechoDe(vm->confirmar()).ok());
}

TEST_F(EntradaTest, CorTocadaDeNovoVoltaAoAutomatico) {
    auto vm = abrir(a1.id);
    vm->definirCor(CorVeiculo::azul);
    EXPECT_EQ(vm->cor().valor(), CorVeiculo::azul);
    EXPECT_EQ(vm->corNome(), "azul");
    // Picking the colour that is already chosen takes it off again, which leaves the colour unset.
    vm->escolherCor("azul");
    EXPECT_EQ(vm->cor().valor(), std::nullopt);
    vm->escolherCor("vinho");
    // The empty name clears the choice whatever the line before did.
    vm->escolherCor("");
    EXPECT_EQ(vm->cor().valor(), std::nullopt);
    EXPECT_EQ(vm->corNome(), "");
}

TEST_F(EntradaTest, RegistraComOsDadosDoFormularioEFecha) {
    auto vm = abrir(a1.id);
    digitar(*vm, "abc1d23");
    // Replaces the car type that came from the spot; index 1 is the motorcycle, as the stored
    // vehicle shows.
    vm->escolherTipo(1);
    vm->definirCor(CorVeiculo::prata);
    EXPECT_TRUE(desfechoDe(vm->confirmar()).ok());

    const auto abertas = ativas();
    ASSERT_EQ(abertas.size(), 1);
    const MovimentacaoDetalhada& m = abertas.front();
    EXPECT_EQ(m.veiculo.placa, "ABC1D23");
    EXPECT_EQ(m.veiculo.tipo, TipoVeiculo::moto);
    EXPECT_EQ(m.vaga.id, a1.id);
    EXPECT_EQ(m.movimentacao.cor, CorVeiculo::prata);
    EXPECT_EQ(m.movimentacao.origemEntrada, OrigemEntrada::manual);
    EXPECT_EQ(m.movimentacao.autorEntradaId, dono.id);
    // No time was chosen, so the entry gets the clock's time at confirmation.
    EXPECT_EQ(m.movimentacao.entradaInformadaEm, relogio.agora());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Entrada de ABC1D23 na vaga A1."});
    // One step back for one entry: a successful confirmation closes the form by itself.
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
}

// "30 min atrás" is resolved when confirming, not when it was chosen.
TEST_F(EntradaTest, HorarioResolvidoNaHoraDeConfirmar) {
    auto vm = abrir(a1.id);
    digitar(*vm, "ABC1234");
    // Set by hand so that the next call has something to clear: changing the time removes an old
    // error.
    vm->erro().definir("Erro antigo.");
    vm->definirHorario(HorarioMinutosAtras{30});
    EXPECT_EQ(vm->erro().valor(), "");
    // The clock moves between choosing and confirming. Resolved at the choice, the entry would be
    // 34 minutes before the new time; the check expects 30.
    relogio.avancar(4min);
    EXPECT_TRUE(desfechoDe(vm->confirmar()).ok());
    ASSERT_EQ(ativas().size(), 1);
    EXPECT_EQ(ativas().front().movimentacao.entradaInformadaEm, relogio.agora() - 30min);
}

// The origin is "foto" only when the confirmed plate is the camera's.
TEST_F(EntradaTest, OrigemFotoSoComAPlacaDaCamera) {
    struct Caso {
        std::optional<QString> camera;
        QString digitada;
        OrigemEntrada origem;
    };
    const Caso casos[] = {
        {std::nullopt, "ABC1234", OrigemEntrada::manual},
        {QString("ABC1234"), "ABC-1234", OrigemEntrada::foto},
        {QString("ABC1234"), "ABC1235", OrigemEntrada::manual},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada.toStdString());
        // A new spot for each case, F1 to F3, so a spot's earlier use does not affect the next
        // case.
        const Vaga v = novaVaga("F" + QString::number(++n));
        auto vm = abrir(v.id);
        // The camera's plate and the typed one are compared as normalised plates: ABC1234 and
        // ABC-1234 count as the same, ABC1235 does not.
        vm->definirPlacaCamera(c.camera);
        digitar(*vm, c.digitada);
        EXPECT_TRUE(desfechoDe(vm->confirmar()).ok());
        const auto m = esperar(movimentacoes.ativaPorPlaca(lote.id, c.digitada));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->movimentacao.origemEntrada, c.origem);
        // The vehicle has to leave again: the first two cases use the same plate, and the second
        // would be refused as already in the yard.
        esperar(movimentacoes.registrarSaida(dono.id, m->movimentacao.id, relogio.agora(),
                                             std::nullopt, 0));
    }
}

TEST_F(EntradaTest, PlacaInvalidaNaoChegaAoBanco) {
    auto vm = abrir(a1.id);
    // One incomplete text and one of full length in a wrong format: the form treats them
    // differently while typing, but confirming gives the same sentence.
    for (const QString& texto : {QString("ABC12"), QString("ABCD123")}) {
        digitar(*vm, texto);
        EXPECT_FALSE(vm->podeRegistrar());
        // Submitting from the keyboard.
        EXPECT_EQ(desfechoDe(vm->confirmar()).erro(),
                  "Placa inválida. Use o formato ABC1234 ou ABC1D23.");
        EXPECT_EQ(vm->erro().valor(), "Placa inválida. Use o formato ABC1234 ou ABC1D23.");
        // The refusal comes before the write, and the busy flag must not be left on.
        EXPECT_FALSE(vm->salvando().valor());
    }
    EXPECT_EQ(contar("movimentacoes"), 0);
}

// A broken rule shows its own sentence; the form keeps what was typed and
// the screen stays.
TEST_F(EntradaTest, RegrasRecusadasMostramOProprioTexto) {
    entrar("XYZ9876", a3);
    const Vaga b1 = novaVaga("B1");
    Vaga bloqueada = b1;
    bloqueada.bloqueada = true;
    // Blocked before the form is opened. The form still loads the spot, and the rule is applied on
    // confirming.
    esperar(vagas.atualizar(bloqueada, dono.id));

    struct Caso {
        QString vagaId;
        OpcaoHorario horario;
        QString mensagem;
    };
    // The custom option takes a local date and a local time, so the instant is converted first;
    // two minutes ahead is already the future.
    const QDateTime daqui2min = (relogio.agora() + 2min).emFusoLocal();
    const Caso casos[] = {
        {b1.id, HorarioAgora{}, "A vaga B1 está bloqueada."},
        {a3.id, HorarioAgora{}, "A vaga A3 já está ocupada por XYZ-9876."},
        {a1.id, HorarioPersonalizado{daqui2min.date(), daqui2min.time()},
         "O horário de entrada não pode ficar no futuro."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // Opened anew for each case, since the spot differs and an earlier error must not carry
        // over.
        auto vm = abrir(c.vagaId);
        digitar(*vm, "ABC1D23");
        vm->definirHorario(c.horario);
        EXPECT_EQ(desfechoDe(vm->confirmar()).erro(), c.mensagem);
        EXPECT_EQ(vm->erro().valor(), c.mensagem);
        EXPECT_FALSE(vm->salvando().valor());
        EXPECT_EQ(vm->placa().texto(), "ABC1D23");
    }
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

// Anything else shows the screen's sentence, never the database's text, and
// frees the button.
TEST_F(EntradaTest, FalhaInesperadaMostraAFraseDaTela) {
    auto vm = abrir(a1.id);
    digitar(*vm, "ABC1D23");
    // The trigger makes the insert fail while reads go on working, so the failure happens in the
    // write itself and not in the checks before it.
    sql([](Sqlite& db) {
        db.executar("CREATE TRIGGER falha BEFORE INSERT ON movimentacoes "
                    "BEGIN SELECT RAISE(ABORT, 'interno: movimentacoes'); END");
    });
    EXPECT_EQ(desfechoDe(vm->confirmar()).erro(), "Não foi possível registrar a entrada.");
    EXPECT_EQ(vm->erro().valor(), "Não foi possível registrar a entrada.");
    EXPECT_FALSE(vm->salvando().valor());
    // The plate is still valid and the busy flag is off, so the user can try again.
    EXPECT_TRUE(vm->podeRegistrar());
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

TEST_F(EntradaTest, FalhaAoLerAVagaChegaComoAviso) {
    // Renamed before the view model is built, because the spot is read as soon as it exists.
    sql([](Sqlite& db) { db.executar("ALTER TABLE vagas RENAME TO vagas_fora"); });
    // Built directly and not through abrir(), which waits for the load: the spy must be attached
    // before the failure is announced.
    auto vm = std::make_unique<EntradaViewModel>(EntradaViewModel::Dependencias{
        casca.messenger, movimentacoes, casca.navigator, reservas, sessao, a1.id, vagas});
    QSignalSpy falhas(vm.get(), &ViewModel::falhou);
    EXPECT_TRUE(terminou(vm->carregamento()));
    // Loading has to end on a failure too, or the screen would wait for good.
    EXPECT_FALSE(vm->carregando().valor());
    EXPECT_FALSE(vm->temVaga());
    ASSERT_EQ(falhas.count(), 1);
    EXPECT_EQ(falhas[0][0].toString(), "Não foi possível registrar a entrada.");
}

// A second tap while the first entry is being written does nothing.
TEST_F(EntradaTest, SegundoToqueEnquantoSalvaNaoFazNada) {
    auto vm = abrir(a1.id);
    digitar(*vm, "ABC1D23");
    // Declared outside the block so that the first future can still be awaited after the worker is
    // let go.
    QFuture<Desfecho> primeira, segunda;
    {
        BancoOcupado ocupado(banco);
        primeira = vm->confirmar();
        EXPECT_TRUE(vm->salvando().valor());
        EXPECT_FALSE(vm->podeRegistrar());
        segunda = vm->confirmar();
        // Finishes while the worker is still held, so the second call was refused without going to
        // the database.
        ASSERT_TRUE(terminou(segunda));
        EXPECT_EQ(segunda.result().tipo, Desfecho::Tipo::recusada);
    }
    // The end of the block has released the worker, so the first entry can now complete.
    EXPECT_TRUE(desfechoDe(primeira).ok());
    EXPECT_EQ(contar("movimentacoes"), 1);
    EXPECT_EQ(casca.host.textos().size(), 1);
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
}

// Closed while the entry is being written: the screen leaves once, not once
// more when the entry is done.
TEST_F(EntradaTest, FecharEnquantoSalvaSaiUmaVez) {
    auto vm = abrir(a1.id);
    digitar(*vm, "ABC1D23");
    QFuture<Desfecho> f;
    {
        BancoOcupado ocupado(banco);
        f = vm->confirmar();
        // Leaves at once, without waiting for the entry. The write goes on and its outcome below
        // is still a success.
        vm->fechar();
    }
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(contar("movimentacoes"), 1);
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
    // A further close after leaving must not go back a second time, which would take the user out
    // of the screen underneath.
    vm->fechar();
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
}

// Left while the entry is being written: it is written, but the screen shows
// no notice and goes nowhere.
TEST_F(EntradaTest, DepoisDoDisposeNemAvisoNemNavegacao) {
    auto vm = abrir(a1.id);
    digitar(*vm, "ABC1D23");
    QFuture<Desfecho> f;
    {
        BancoOcupado ocupado(banco);
        f = vm->confirmar();
        vm->dispose();
    }
    // Neither a success nor a refusal: after dispose() the caller learns that the flow was cut
    // short, even though the write was already queued.
    EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
    drenar(50);
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_TRUE(casca.caminhos.isEmpty());

    // Disposed during the load: nothing is set.
    std::unique_ptr<EntradaViewModel> outra;
    {
        BancoOcupado ocupado(banco);
        outra = std::make_unique<EntradaViewModel>(EntradaViewModel::Dependencias{
            casca.messenger, movimentacoes, casca.navigator, reservas, sessao, a1.id, vagas});
        // Called while the load still waits behind the held worker, so the answer arrives at a
        // view model that is already disposed.
        outra->dispose();
    }
    // The future must end even so, or whoever waits on it would hang.
    EXPECT_TRUE(terminou(outra->carregamento()));
    // Still true because the late answer changes nothing, not even the loading flag.
    EXPECT_TRUE(outra->carregando().valor());
    EXPECT_FALSE(outra->temVaga());
}

} // namespace
} // namespace vallora
