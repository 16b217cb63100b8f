pragma Singleton
import QtQuick

// The titles and details of each network problem (ProblemaRedeComputador:
// 0 redePublica, 1 firewallBloqueia, 2 firewallSemRegra).
QtObject {
    function titulo(problema: int): string {
        switch (problema) {
        case 0: return "Celulares não conseguem conectar"
        case 1: return "Firewall do Windows bloqueando o app"
        case 2: return "Firewall do Windows sem liberação"
        }
        return "Tudo certo"
    }
    function detalhe(problema: int): string {
        switch (problema) {
        case 0: return "A rede deste computador está como Pública. Toque para ver como liberar."
        case 1: return "Os celulares da equipe não chegam até aqui. Toque para ver como liberar."
        case 2: return "Os celulares da equipe podem não chegar até aqui. Toque para ver como liberar."
        }
        return ""
    }
}
