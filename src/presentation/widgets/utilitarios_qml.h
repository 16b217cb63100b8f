#pragma once

// The small pure helpers the shell's QML calls (exposed as the singleton `Ui`):
// breakpoints, the card grid, option values of the time chooser, the plate
// input filter, colour luminance, time texts and late disposal of dialog
// objects.

#include <QtQml/qqmlregistration.h>
#include "packages/view_model/temporizadores.h"
#include "presentation/widgets/opcao_horario.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <memory>
#include <vector>

namespace vallora {

// Upper-cases as typed.
QString maiusculas(const QString& texto);
// One edit of the plate field through the plate input filters (letters,
// digits, hyphen and blank only, at most 8 characters, upper case): the text
// after the edit, given the text before it.
QString editarPlaca(const QString& anterior, const QString& novo);
// WCAG relative luminance of an sRGB colour (0 black .. 1 white).
double luminanciaRelativa(const QColor& cor);

class Ui : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Ui(QObject* parent = nullptr)
        : QObject(parent) {}

    Q_INVOKABLE bool usaLateral(double larguraTela) const;
    Q_INVOKABLE bool lateralEstendida(double larguraTela) const;
    Q_INVOKABLE bool duasColunas(double larguraDisponivel) const;
    Q_INVOKABLE bool emolduraLeitura(double larguraTela) const;
    Q_INVOKABLE int colunasGrade(double largura, double larguraMinima, double espaco = 12) const;
    Q_INVOKABLE double larguraCartao(double largura, double larguraMinima,
                                     double espaco = 12) const;

    Q_INVOKABLE QString maiusculas(const QString& texto) const {
        return vallora::maiusculas(texto);
    }
    // {texto, cursor} of a plate field edit.
    Q_INVOKABLE QVariantMap editarPlaca(const QString& anterior, int cursorAnterior,
                                        const QString& novo, int cursorNovo) const;
    // {texto, cursor} of a whole-number field edit (digits only) and of a
    // money field edit (the digits typed are cents: "1.234,56"; an empty
    // result clears the field; a tenth digit is refused).
    Q_INVOKABLE QVariantMap editarInteiro(const QString& anterior, int cursorAnterior,
                                          const QString& novo, int cursorNovo) const;
    Q_INVOKABLE QVariantMap editarMoeda(const QString& anterior, int cursorAnterior,
                                        const QString& novo, int cursorNovo) const;
    Q_INVOKABLE double luminancia(const QColor& cor) const { return luminanciaRelativa(cor); }
    Q_INVOKABLE bool corClara(const QColor& cor) const { return luminanciaRelativa(cor) > 0.5; }
    // The vehicle colours in declared order: {nome, rotulo, cor}.
    Q_INVOKABLE QVariantList coresVeiculo() const;

    // The clock of the shell's choosers (local time); tests can pin it.
    Q_INVOKABLE QDateTime agora() const;
    Q_INVOKABLE void fixarAgora(const QDateTime& agora) { _agoraFixo = agora; }
    Q_INVOKABLE void soltarAgora() { _agoraFixo = {}; }
    Q_INVOKABLE QString hora(const QDateTime& momento) const;
    // The chooser clock's time now as "HH:mm".
    Q_INVOKABLE QString horaAgora() const;
    Q_INVOKABLE QString dataHora(const QDateTime& momento) const;

    Q_INVOKABLE vallora::OpcaoHorarioValor opcaoAgora() const { return {HorarioAgora{}}; }
    Q_INVOKABLE vallora::OpcaoHorarioValor opcaoMinutosAtras(int minutos) const {
        return {HorarioMinutosAtras{minutos}};
    }
    Q_INVOKABLE vallora::OpcaoHorarioValor opcaoPersonalizada(int ano, int mes, int dia, int hora,
                                                              int minuto) const {
        return {HorarioPersonalizado{QDate(ano, mes, dia), QTime(hora, minuto)}};
    }
    Q_INVOKABLE vallora::NotificadorOpcaoHorario* novoNotificadorHorario(QObject* dono);
    // {primeiroDia, diaInicial, ultimoDia: {ano, mes, dia}; hora, minuto} for the "Outro
    // horário" pickers; `minimo` is a date-time or undefined.
    Q_INVOKABLE QVariant faixaOutroHorario(const vallora::OpcaoHorarioValor& presente,
                                              const QVariant& minimo) const;

    // The audit row's texts (RotulosAuditoria); `valor` may be null.
    Q_INVOKABLE QString rotuloCampoAuditoria(const QString& campo) const;
    Q_INVOKABLE QString mudancaAuditoria(const QString& campo, const QVariant& anterior,
                                         const QVariant& novo) const;
    Q_INVOKABLE QString rotuloEntidadeAuditoria(const QString& entidade) const;
    Q_INVOKABLE QString iconeEntidadeAuditoria(const QString& entidade) const;

    // Deletes each object, in list order, 600 ms from now (on the screens'
    // timers: `temporizadores()`); returns at once.
    Q_INVOKABLE void descartarDepois(const QVariantList& objetos) const;
    static constexpr int descarteMs = 600;

private:
    struct Descarte {
        std::unique_ptr<Temporizador> temporizador;
        std::shared_ptr<bool> feito;
    };
    QDateTime _agoraFixo;
    mutable std::vector<Descarte> _descartes;
};

} // namespace vallora
