// Width rules, the card grid, the time options and the small input helpers.

#include "domain/enums/enums.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/widgets/layout_calculos.h"
#include "presentation/widgets/opcao_horario.h"
#include "presentation/widgets/rotulos_auditoria.h"
#include "presentation/widgets/utilitarios_qml.h"
#include "shared/formatters/formatadores.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vallora;

// Each limit belongs to the wider side: usaLateral is already true at 600 and still false at
// 599.9. Changing a >= to > in one of the four rules fails here.
TEST(PontosDeQuebra, EdgesOfTheBreakpoints) {
    EXPECT_FALSE(PontosDeQuebra::usaLateral(599.9));
    EXPECT_TRUE(PontosDeQuebra::usaLateral(600));
    EXPECT_FALSE(PontosDeQuebra::lateralEstendidaEm(1199));
    EXPECT_TRUE(PontosDeQuebra::lateralEstendidaEm(1200));
    EXPECT_FALSE(PontosDeQuebra::duasColunasEm(979.9));
    EXPECT_TRUE(PontosDeQuebra::duasColunasEm(980));
    EXPECT_FALSE(PontosDeQuebra::emolduraLeitura(899.9));
    EXPECT_TRUE(PontosDeQuebra::emolduraLeitura(900));
}

// The column count is how many cards of at least m fit with 12 between neighbours, and the cards
// then share what the gaps leave. For 1000 and 320, three cards and two gaps need 984 and a fourth
// would need 1316, so n is 3 and each card gets 976 / 3.
TEST(GradeCartoes, ColumnsAndCardWidths) {
    struct Caso {
        double w, m;
        int n;
        double largura;
    };
    // 652 is exactly two cards and one gap, so 651.9 drops to one column. At 200 the single card
    // shrinks below its minimum instead of overflowing, and at 10000 the count stops at six, whose
    // five gaps take the 60.
    for (const Caso c : {
             Caso{1000, 320, 3, (1000 - 24) / 3.0},
             Caso{200, 320, 1, 200},
             Caso{320, 320, 1, 320},
             Caso{652, 320, 2, 320},
             Caso{651.9, 320, 1, 651.9},
             Caso{10000, 300, 6, (10000 - 60) / 6.0},
         }) {
        const GradeCalculada g = calcularGrade(c.w, c.m);
        EXPECT_EQ(g.colunas, c.n) << c.w;
        EXPECT_NEAR(g.larguraCartao, c.largura, 1e-9) << c.w;
    }
}

// Options are equal when they hold the same alternative with the same fields, so one minute
// separates two custom times. Equal options must hash alike, or a hash container could miss a
// lookup.
TEST(OpcaoHorario, EqualityAndHashByValue) {
    const OpcaoHorario dez = HorarioMinutosAtras{10};
    EXPECT_EQ(dez, OpcaoHorario(HorarioMinutosAtras{10}));
    EXPECT_NE(dez, OpcaoHorario(HorarioMinutosAtras{20}));
    EXPECT_EQ(OpcaoHorario(HorarioAgora{}), OpcaoHorario(HorarioAgora{}));
    EXPECT_NE(OpcaoHorario(HorarioAgora{}), dez);
    const OpcaoHorario p1 = HorarioPersonalizado{QDate(2026, 3, 1), QTime(8, 30)};
    EXPECT_EQ(p1, OpcaoHorario(HorarioPersonalizado{QDate(2026, 3, 1), QTime(8, 30)}));
    EXPECT_NE(p1, OpcaoHorario(HorarioPersonalizado{QDate(2026, 3, 1), QTime(8, 31)}));
    EXPECT_EQ(qHash(dez), qHash(OpcaoHorario(HorarioMinutosAtras{10})));
    EXPECT_EQ(qHash(OpcaoHorario(HorarioAgora{})), 0u);
    EXPECT_EQ(qHash(p1),
              qHash(OpcaoHorario(HorarioPersonalizado{QDate(2026, 3, 1), QTime(8, 30)})));
}

TEST(OpcaoHorario, ResolvesAgainstTheGivenNow) {
    // A custom option is a wall-clock date and time. Without this scope its result would follow
    // the zone of the machine that runs the test.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante agora = Instante::utc(QDate(2026, 5, 10), QTime(15, 0));
    EXPECT_EQ(resolver(HorarioAgora{}, agora), agora);
    EXPECT_EQ(resolver(HorarioMinutosAtras{20}, agora), agora - std::chrono::minutes(20));
    // 11:45 local in Sao Paulo (UTC-3) is 14:45 UTC.
    EXPECT_TRUE(resolver(HorarioPersonalizado{QDate(2026, 5, 10), QTime(11, 45)}, agora)
                    .mesmoMomento(Instante::utc(QDate(2026, 5, 10), QTime(14, 45))));
}

// The notifier starts out holding the now option, so setting that first emits nothing. Setting 10,
// 10 again and then 20 takes the count to 1, 1 and 2.
TEST(OpcaoHorario, NotifierStaysSilentForAnEqualOption) {
    NotificadorOpcaoHorario n;
    int avisos = 0;
    QObject::connect(&n, &NotificadorOpcaoHorario::valorChanged, [&] { ++avisos; });
    n.definir(OpcaoHorarioValor(HorarioAgora{}));
    EXPECT_EQ(avisos, 0);
    n.definir(OpcaoHorarioValor(HorarioMinutosAtras{10}));
    n.definir(OpcaoHorarioValor(HorarioMinutosAtras{10}));
    EXPECT_EQ(avisos, 1);
    n.definir(OpcaoHorarioValor(HorarioMinutosAtras{20}));
    EXPECT_EQ(avisos, 2);
}

// With no minimum the range opens seven days before today, 3 May for 10 May. The initial day and
// time come from the current option applied to agora, so 30 minutes back from 09:41 gives 09:11.
TEST(FaixaOutroHorario, WithoutMinimumTheLastSevenDaysUpToToday) {
    const QDateTime agora(QDate(2026, 5, 10), QTime(9, 41));
    const FaixaOutroHorario f = faixaOutroHorario(HorarioAgora{}, agora, std::nullopt);
    EXPECT_EQ(f.primeiroDia, QDate(2026, 5, 3));
    EXPECT_EQ(f.ultimoDia, QDate(2026, 5, 10));
    EXPECT_EQ(f.diaInicial, QDate(2026, 5, 10));
    EXPECT_EQ(f.horaInicial, QTime(9, 41));

    const FaixaOutroHorario m = faixaOutroHorario(HorarioMinutosAtras{30}, agora, std::nullopt);
    EXPECT_EQ(m.horaInicial, QTime(9, 11));
    // Stepping back over midnight has to move the day as well as the time.
    const FaixaOutroHorario meiaNoite = faixaOutroHorario(
        HorarioMinutosAtras{20}, QDateTime(QDate(2026, 5, 10), QTime(0, 10)), std::nullopt);
    EXPECT_EQ(meiaNoite.diaInicial, QDate(2026, 5, 9));
    EXPECT_EQ(meiaNoite.horaInicial, QTime(23, 50));
}

// A minimum replaces the seven-day start even when it lies further back: 30 April is ten days
// before 10 May and still becomes the first day.
TEST(FaixaOutroHorario, ExitOfAVehicleThatEnteredTenDaysAgo) {
    const QDateTime agora(QDate(2026, 5, 10), QTime(9, 41));
    const QDateTime entrada(QDate(2026, 4, 30), QTime(18, 5));
    const FaixaOutroHorario f = faixaOutroHorario(HorarioAgora{}, agora, entrada);
    EXPECT_EQ(f.primeiroDia, QDate(2026, 4, 30));
    EXPECT_EQ(f.diaInicial, QDate(2026, 5, 10));
    // A chosen moment before the entry opens on the entry's day.
    const FaixaOutroHorario antes =
        faixaOutroHorario(HorarioPersonalizado{QDate(2026, 4, 29), QTime(7, 0)}, agora, entrada);
    EXPECT_EQ(antes.diaInicial, QDate(2026, 4, 30));
    // Only the day is moved up to the start of the range; the chosen time is kept as it was.
    EXPECT_EQ(antes.horaInicial, QTime(7, 0));
}

TEST(CampoPlaca, TypingKeepsPlateCharactersUpToEightInUpperCase) {
    // Feeds one key at a time. The filter gets the accepted text and the proposed text, and its
    // answer is the base for the next key, so a refused key leaves the field as it was and typing
    // goes on.
    auto digitar = [](const QString& teclas) {
        QString campo;
        for (QChar c : teclas)
            campo = editarPlaca(campo, campo + c);
        return campo;
    };
    EXPECT_EQ(digitar("abc-1d23x"), QString("ABC-1D23")); // the ninth is refused
    EXPECT_EQ(digitar("abc.1/d2"), QString("ABC1D2"));    // dot and slash refused
    EXPECT_EQ(digitar("ab c"), QString("AB C"));
    EXPECT_EQ(maiusculas("abc1d23"), QString("ABC1D23"));
}

// Typing into the money and whole-number fields, key by key (a backspace is
// "<"), as the fields' edit handlers call the filters.
TEST(CamposMoedaENumero, TypingGoesThroughTheirFilters) {
    const Ui ui;
    auto digitar = [&ui](bool moeda, const QString& inicio, const QString& teclas) {
        QString campo = inicio;
        int cursor = int(campo.size());
        for (QChar c : teclas) {
            // A backspace reaches the filter as shorter text, so the money filter must regroup the
            // digits that remain: 10,50 becomes 10,5, whose digits 105 read as 1,05.
            const QString novo = c == u'<' ? campo.left(campo.size() - 1) : campo + c;
            const QVariantMap r = moeda ? ui.editarMoeda(campo, cursor, novo, int(novo.size()))
                                        : ui.editarInteiro(campo, cursor, novo, int(novo.size()));
            campo = r.value("texto").toString();
            cursor = r.value("cursor").toInt();
            // EXPECT is needed here: a fatal ASSERT returns without a value, which does not
            // compile in a lambda that returns the text.
            EXPECT_EQ(cursor, campo.size()) << "the caret stays at the end";
        }
        return campo;
    };
    struct Caso {
        bool moeda;
        const char* inicio;
        const char* teclas;
        const char* resultado;
    };
    // Money digits fill from the cents: 1, 0, 5, 0 show 0,01, then 0,10, 1,05 and 10,50. Typing 7
    // after 0,00 gives the digits 0007, which is 0,07.
    for (const Caso& c : std::initializer_list<Caso>{
             {true, "", "1050", "10,50"},
             {true, "", "123456789", "1.234.567,89"},
             {true, "", "1234567890", "1.234.567,89"}, // a tenth digit is refused
             {true, "", "0", ""},                      // only zeros clear the field
             {true, "", "00", ""},
             {true, "", "5a,x", "0,05"},
             {true, "10,50", "<", "1,05"},
             {true, "0,05", "<", ""},
             {true, "0,00", "7", "0,07"}, // a loaded free band typed over
             {false, "", "45", "45"},
             {false, "", "4-5 m", "45"},
             {false, "15", "<<", ""},
         }) {
        SCOPED_TRACE(std::string(c.inicio) + " + " + c.teclas);
        EXPECT_EQ(digitar(c.moeda, QString::fromUtf8(c.inicio), QString::fromUtf8(c.teclas)),
                  QString::fromUtf8(c.resultado));
    }
}

TEST(SeletorCorVeiculo, OnlyWhiteAndSilverCountAsLight) {
    for (CorVeiculo c : membrosDe<CorVeiculo>()) {
        const double l = luminanciaRelativa(QColor::fromRgba(cor(c)));
        const bool clara = c == CorVeiculo::branco || c == CorVeiculo::prata;
        EXPECT_EQ(l > 0.5, clara) << textoDe(c).toStdString() << " " << l;
    }
    // These values show how close the colours lie to the 0.5 limit: silver passes it by about
    // 0.011, while yellow and beige miss it by 0.022 and 0.024. A small change of shade can flip
    // the result.
    EXPECT_NEAR(luminanciaRelativa(QColor::fromRgba(cor(CorVeiculo::branco))), 0.904, 0.001);
    EXPECT_NEAR(luminanciaRelativa(QColor::fromRgba(cor(CorVeiculo::prata))), 0.511, 0.001);
    EXPECT_NEAR(luminanciaRelativa(QColor::fromRgba(cor(CorVeiculo::bege))), 0.476, 0.001);
    EXPECT_NEAR(luminanciaRelativa(QColor::fromRgba(cor(CorVeiculo::amarelo))), 0.478, 0.001);
}

TEST(DescartarDepois, DeletesEachObjectAfter600Ms) {
    using namespace std::chrono_literals;
    // Time moves only through avancar, so both sides of the 600 ms limit are reached without
    // waiting. Being declared before usar, the clock is destroyed after it.
    TemporizadoresManuais relogio;
    UsarTemporizadores usar(relogio);
    Ui ui;
    QPointer<QObject> a = new QObject;
    QPointer<QObject> b = new QObject;
    ui.descartarDepois({QVariant::fromValue(a.data()), QVariant::fromValue(b.data())});
    relogio.avancar(599ms);
    // Deferred deletes wait for an event loop, and none runs here, so they are flushed by hand.
    // Flushing at 599 ms too shows that no deletion was queued early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a && b);
    relogio.avancar(1ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull() && b.isNull());
}

TEST(RotulosAuditoria, ValuesByTheFirstRuleThatApplies) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    struct Caso {
        const char* campo;
        std::optional<QString> valor;
        QString esperado;
    };
    const QString moeda1250 = Formatadores::moeda(1250);
    // Amounts are whole cents, so 1250 is formatted while 12.5 is shown as stored. Text that does
    // not parse as a date, such as ontem, also comes back unchanged. The UTC time 12:41 shows as
    // 09:41 because the zone scope is three hours behind.
    for (const Caso& c : {
             Caso{"valorCobrado", QString("1250"), moeda1250},
             Caso{"valor", QString("1250"), moeda1250},
             Caso{"valorCobrado", QString("12.5"), QString("12.5")},
             Caso{"rotacao", QString("90"), QString::fromUtf8("90°")},
             Caso{"bloqueada", QString("true"), QString("Sim")},
             Caso{"removida", QString("false"), QString::fromUtf8("Não")},
             Caso{"tipo", QString("moto"), QString("Moto")},
             Caso{"categoria", QString("idoso"), QString("Idoso (60+)")},
             Caso{"formatoPlaca", QString("mercosul"), QString("Mercosul")},
             Caso{"entradaInformadaEm", QString("2026-05-10T12:41:00.000Z"),
                  QString("10/05/2026 09:41")},
             Caso{"entradaInformadaEm", QString("ontem"), QString("ontem")},
             Caso{"nome", QString("Maria"), QString("Maria")},
             Caso{"placa", std::nullopt, QString::fromUtf8("—")},
         }) {
        EXPECT_EQ(RotulosAuditoria::valor(c.campo, c.valor), c.esperado) << c.campo;
    }
    // The rows above compare with moeda's own output, so this line ties it to real digits. Using
    // contains leaves the currency symbol and spacing open.
    EXPECT_TRUE(moeda1250.contains(u"12,50"));
}

TEST(RotulosAuditoria, LabelsChangeLineAndEntities) {
    EXPECT_EQ(RotulosAuditoria::campo("categoria"), QString::fromUtf8("Marcação da vaga"));
    EXPECT_EQ(RotulosAuditoria::campo("pin"), QString("pin"));
    // A change with both sides missing gives empty text, registro gives the new text alone, and
    // the other fields join both sides with an arrow. Each side is shown as a value, so false
    // reads Não and a missing side is a dash.
    EXPECT_EQ(RotulosAuditoria::mudanca("saida", std::nullopt, std::nullopt), QString());
    EXPECT_EQ(RotulosAuditoria::mudanca("registro", std::nullopt, QString("Entrada de ABC1D23")),
              QString("Entrada de ABC1D23"));
    EXPECT_EQ(RotulosAuditoria::mudanca("bloqueada", QString("false"), QString("true")),
              QString::fromUtf8("Não → Sim"));
    EXPECT_EQ(RotulosAuditoria::mudanca("nome", std::nullopt, QString("A1")),
              QString::fromUtf8("— → A1"));
    EXPECT_EQ(RotulosAuditoria::entidade("tabelaPreco"), QString::fromUtf8("Tabela de preços"));
    EXPECT_EQ(RotulosAuditoria::entidade("coisa"), QString("coisa"));
    EXPECT_EQ(RotulosAuditoria::icone("movimentacao"), QString("swap_vert"));
    EXPECT_EQ(RotulosAuditoria::icone("coisa"), QString("help_outline"));
}
