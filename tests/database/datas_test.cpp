#include "database/erros.h"
#include "database/utils/db_utils.h"
#include "domain/impressao.h"

#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

namespace vallora {
namespace {

Instante utc(int a, int m, int d, int h, int mi, int s, int ms, int us = 0) {
    return Instante::utc(QDate(a, m, d), QTime(h, mi, s, ms)) + Duracao(us);
}

TEST(DataTexto, UtcComMilissegundosEMicrossegundosSoQuandoNaoZero) {
    EXPECT_EQ(textoDeData(utc(2026, 1, 5, 13, 45, 7, 120)), "2026-01-05T13:45:07.120Z");
    EXPECT_EQ(textoDeData(utc(2026, 1, 5, 13, 45, 7, 120, 5)), "2026-01-05T13:45:07.120005Z");
    EXPECT_EQ(textoDeData(utc(1969, 12, 31, 23, 59, 59, 999)), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(textoDeData(utc(2024, 2, 29, 0, 0, 0, 0)), "2024-02-29T00:00:00.000Z");
}

TEST(DataTexto, HoraLocalGravadaComOffsetELidaComoLocal) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante local = utc(2026, 1, 5, 13, 45, 7, 120).paraLocal();
    EXPECT_EQ(textoDeData(local), "2026-01-05T10:45:07.120 -03:00");

    const auto lido = dataDeTexto(u"2026-01-05T10:45:07.120 -03:00");
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->mesmoMomento(utc(2026, 1, 5, 13, 45, 7, 120)));
    EXPECT_FALSE(lido->ehUtc());
    EXPECT_EQ(*lido, local);
}

TEST(DataTexto, LeituraDeFormasVariadas) {
    struct Caso {
        const char16_t* texto;
        std::optional<Instante> esperado;
        bool utc;
    };
    const Instante base = utc(2026, 1, 5, 13, 45, 7, 120);
    const Caso casos[] = {
        {u"2026-01-05T13:45:07.120Z", base, true},
        {u"2026-01-05T13:45:07.120", base, true}, // no zone: UTC ("Z" added)
        {u"2026-01-05 13:45:07.120Z", base, true},
        {u"2026-01-05T10:45:07.120-03:00", base, false},
        {u"2026-01-05T10:45:07.120-0300", base, false},
        {u"2026-01-05T16:45:07.120 +03", base, false},
        {u"2026-01-05T13:45:07.1200009Z", base + Duracao(0), true}, // beyond micros dropped
        {u"2026-01-05T13:45Z", utc(2026, 1, 5, 13, 45, 0, 0), true},
        {u"2026-02-30T00:00:00Z", std::nullopt, true},
        {u"ontem", std::nullopt, true},
        {u"2026-01-05", std::nullopt, true},
        {u"2026-01-05T13:45:07.120Zx", std::nullopt, true},
    };
    for (const auto& c : casos) {
        const auto lido = dataDeTexto(c.texto);
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        ASSERT_EQ(lido.has_value(), c.esperado.has_value());
        if (lido) {
            EXPECT_TRUE(lido->mesmoMomento(*c.esperado));
            EXPECT_EQ(lido->ehUtc(), c.utc);
        }
    }
}

TEST(DataTexto, OffsetComSegundosNaoPodeSerGravado) {
    // Lisbon kept local mean time (-0:36:45) until 1912.
    FusoHorario::Escopo fuso("Europe/Lisbon");
    const Instante antigo = utc(1900, 6, 1, 12, 0, 0, 0).paraLocal();
    EXPECT_THROW(textoDeData(antigo), ErroBancoDados);
}

TEST(DataTexto, JsonDeHoraLocalSemOffsetVoltaAoMesmoInstante) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante local = utc(2026, 1, 5, 13, 45, 7, 120).paraLocal();
    const QString texto = textoDeDataJson(local);
    EXPECT_EQ(texto, "2026-01-05T10:45:07.120");
    EXPECT_EQ(dataDeTextoJson(texto), local);
    EXPECT_EQ(dataDeTextoJson(u"2026-01-05T13:45:07.120Z"), utc(2026, 1, 5, 13, 45, 7, 120));
}

TEST(Utilitarios, TextoOuNulo) {
    EXPECT_EQ(textoOuNulo(QStringLiteral("   \t ")), std::nullopt);
    EXPECT_EQ(textoOuNulo(QString()), std::nullopt);
    EXPECT_EQ(textoOuNulo(QStringLiteral("  Ana Lima  ")), QStringLiteral("Ana Lima"));
}

TEST(Utilitarios, NovoIdVersao7OrdenadoPorCriacao) {
    const QString a = novoId();
    QThread::msleep(2);
    const QString b = novoId();
    EXPECT_EQ(a.size(), 36);
    EXPECT_EQ(a[14], u'7');
    EXPECT_TRUE(QStringLiteral("89ab").contains(a[19]));
    EXPECT_EQ(a, a.toLower());
    EXPECT_LT(a, b);
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(novoId());
    EXPECT_EQ(ids.size(), 1000);
}

TEST(Utilitarios, RelogioSubstituivelSempreUtc) {
    const Instante fixo = utc(2026, 3, 1, 12, 0, 0, 0);
    {
        RelogioFixo r(fixo.paraLocal());
        EXPECT_EQ(agoraUtc(), fixo);
    }
    EXPECT_TRUE(agoraUtc().ehUtc());
    EXPECT_GT(agoraUtc(), fixo - Duracao(std::chrono::hours(24 * 365 * 10)));
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

TEST(DataTexto, FusoComHorarioDeVeraoUsaOOffsetDoInstante) {
    FusoHorario::Escopo fuso("America/New_York");
    const Instante inverno = Instante::utc(QDate(2026, 1, 15), QTime(17, 0)).paraLocal();
    const Instante verao = Instante::utc(QDate(2026, 7, 15), QTime(16, 0)).paraLocal();
    EXPECT_EQ(textoDeData(inverno), "2026-01-15T12:00:00.000 -05:00");
    EXPECT_EQ(textoDeData(verao), "2026-07-15T12:00:00.000 -04:00");
    EXPECT_EQ(dataDeTexto(textoDeData(verao)), verao);
    EXPECT_EQ(dataDeTextoJson(textoDeDataJson(verao)), verao);
    EXPECT_EQ(dataDeTextoJson(textoDeDataJson(inverno + Duracao(123))), inverno + Duracao(123));
    // 02:30 does not exist on 2026-03-08 (clocks jump from 02:00 to 03:00).
    const auto lacuna = dataDeTextoJson(u"2026-03-08T02:30:00.000");
    ASSERT_TRUE(lacuna);
    EXPECT_EQ(textoDeDataJson(*lacuna), "2026-03-08T03:30:00.000");
}

} // namespace
} // namespace vallora
