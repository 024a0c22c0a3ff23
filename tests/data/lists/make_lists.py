#!/usr/bin/env python3
# Writes the expected parameter lists of the simulated controller (type 5,
# version 16, a switching output in IO1, an analog input module in IO2, its
# factory image) for each language and level, as the technicians' files
# are: code page 1254, CR LF after every line.
#
# Written apart from the program: its own tables and its own formatting, so
# that the files check the program's list rather than restate it. The files
# are committed.

import os
import sys

# Texts by [entry] = (Turkish, English, German).
TEXTS = {
    'ParameterListTexts': {
        0: ('Set Sayfası', 'Set Page', 'Einstellung Sollwert'),
        1: ('1 - Proses Set Değeri', '1 - Process Set Value', '1- Prozess Sollwert'),
        2: ('2 - Alarm1 Set Değeri', '2 - Alarm1 Set Value', '2 - Sollwert Alarm1 '),
        3: ('3 - Alarm2 Set Değeri', '3 - Alarm2 Set Value', '3 - Sollwert Alarm2'),
        4: ('4 - Alarm3 Set Değeri', '4 - Alarm3 Set Value', '4 - Sollwert Alarm3'),
        5: ('Run Sayfası', 'Run Page', 'Einstellung Betriebsarten'),
        6: ('5 - Tuning Tipi', '5 - Tuning Type', '5 - Regelungsart'),
        7: ('6 - Auto tuning', '6 - Auto tuning', '6 - Auto Tuning'),
        8: ('7 - Kontrol çıkışı için Man/Auto seçimi  ', '7 - Man/Auto sel. for control output', '7 - Man/Auto Auswahl (Ausgang)  '),
        9: ('8 - Ramp-Soak Seçimi', '8 - Ramp-Soak Selection', '8 - Rampenfunktionen'),
        10: ('9 - Bumpless transfer', '9 - Bumpless transfer', '9 - Bumpless Transfer'),
        11: ('Display Sayfası', 'Display Page   ', 'Konfiguration Anzeige'),
        12: ('10 - Üst Display', '10 - Top Display', '10 - Obere Anzeige'),
        13: ('11 - Alt Display   ', '11 - Bottom Display', '11 - Untere Anzeige   '),
        14: ('Ramp&Soak Syf', 'Ramp&Soak Page', 'Konfiguration Rampenfunktion'),
        15: ('12 - Başlangıç rampa zamanı', '12 - Start Ramp Time', '12 - Rampenstart (0..99h)'),
        16: ('13 - Ramp-Soak Tolerans', '13 - Ramp-Soak Tolerance', '13 - Rampentoleranz'),
        17: ('14 - Ramp-Soak Tipi', '14 - Ramp-Soak Type', '14 - Einstellung Rampensegmente'),
        18: ('15 - 1.SV değeri', '15 - 1.target SV', '15 - Sollwert 1. Rampe'),
        19: ('16 - 1.rampa zamanı', '16 - 1.ramp segment time', '16 - 1. Rampenzeit'),
        20: ('17 - 1.soak zamanı', '17 - 1.soak segment time', '17 - 1. Haltezeit (soak)'),
        42: ('167 - Motorlu Vana Kontrolü', '167 - Motorized Valve Control Type', '167 - Motorventilsteuerung'),
        43: ('171 - Alarm Latch Canceling', '171 - Alarm Latch Canceling', '171 - Einstellung Alarm-Haltefunktion'),
        44: ('Cihazdan tüm parametreler okunacak. Eminmisiniz?', 'All parameters will be uploaded from the controller.Continue?', 'Alle Einstellungen / Parameter werden vom Gerät ausgelesen. Weiter ?'),
        45: ('Cihaza tüm parametreler yazılacak. Eminmisiniz?', 'All parameters will be downloaded to the controller.Continue?', 'Alle Einstellungen / Parameter werden zum Gerät übertragen. Weiter ?'),
    },
    'PidListTexts': {
        0: ('PID Parametre Sayfası', 'PID Parameters Page', 'PID-Parameter'),
        1: ('70 - Isıtma için oransal band', '70 - Proportional band for heating', '70 - Proportionalband Heizvorgang'),
        2: ('71 - Isıtma için integral süresi', '71 - Integral time for heating', '71 - Integralzeit Heizvorgang'),
        3: ('72 - Isıtma için derivativ süresi', '72 - Derivative Time for heating', '72 - Differentialzeit Heizvorgang'),
        4: ('73 - Kontrol çıkışı cycle zamanı(ısıtma)', '73 - Cycle Time of control output(heating)', '73 - Zykluszeit Heizvorgang'),
        5: ('74 - Düşük Çıkış Limiti(ısıtma)', '74 - Low Output Limit(heating)', '74 - min. Ausgangsimpulsdauer % (Heizvorgang)'),
        6: ('75 - Yüksek Çıkış Limiti(ısıtma)', '75 - High Output Limit(heating)', '75 - max. Ausgangsimpulsdauer % (Heizvorgang)'),
        7: ('76 - Minimum Çıkış Zamanı(ısıtma)', '76 - Output minimum on Time(heating)', '76 - Vorgabe min. Ausgangs-schaltdauer Heizvorgang'),
        8: ('77 - Soğutma için oransal band katsayısı', '77 - Cooling side proportional band coeff.', '77 - Koeffizient für Proportionalband-Kühlvorgang'),
        9: ('78 - Soğutma için oransal band', '78 - Proportional band for cooling', '78 - Proportionalband Kühlvorgang'),
        10: ('79 - Soğutma için integral süresi', '79 - Integral Time for cooling', '79 - Integralzeit Kühlvorgang'),
        11: ('80 - Soğutma için derivativ süresi', '80 - Derivative time for cooling', '80 - Differentialzeit Kühlvorgang'),
        12: ('81 - Kontrol çıkışı cycle zamanı(soğutma)', '81 - Cycle time for control output(cooling)', '81 - Zykluszeit Kühlvorgang'),
        13: ('82 - Düşük çıkış limiti(soğutma)', '82 - Low Output Limit(cooling)', '82 - min. Ausgangsimpulsdauer % (Kühlvorgang)'),
        14: ('83 - Yüksek çıkış limiti(soğutma)', '83 - High Output Limit(cooling)', '83 - max. Ausgangsimpulsdauer % (Kühlvorgang)'),
        15: ('84 - Minimum çıkış zamanı(soğutma)', '84 - Output minimum on Time(cooling)', '84 - Vorgabe min. Ausgangs-schaltdauer Kühlvorgang'),
        16: ('85 - Anti-reset windup', '85 - Anti-reset windup', '85 - Anti-Reset Windup(Neuberechnung Integralzeit)'),
        17: ('86 - SV için offset değeri', '86 - SV offset value', '86 - Offset Sollwert '),
        18: ('87 - PID çıkış offset değeri', '87 - PID output offset', '87 - PID-Offsetwert Ausgang'),
        19: ('88 - PID çıkışı SET değeri offseti', '88 - PID output offset with set point', '88 - PID-Offset-Sollwert SV in %'),
        20: ('89 - Ölçme değeri stabilizasyon değeri', '89 - Measured value stable range', '89 - Messwertstabilisation'),
        21: ('90 - Proportional band kaydırma', '90 - Proportional band shift', '90 - Verschiebung Proportionalbandbereich'),
        22: ('91 - Sensor arızasında çıkış set değeri', '91 - Output setting when sensor break', '91 - Sollwert Ausgang bei Fühlerbruch'),
    },
    'Io1ListTexts': {
        0: ('IO1 Modul Sayfası', 'IO1 Modul Page   ', 'Konfig. Ein-/Ausgang IO1'),
        1: ('92 - Çıkış fonksiyonu', '92 - Output function ', '92 - Regelfunktion'),
        2: ('93 - Kontrol şekli ', '93 - Control Action', '93 - Regelungsart'),
        3: ('94 - Histeresis', '94 - Hysteresis', '94 - Hysterese'),
        4: ('95 - Histeresis Modu', '95 - Hysteresis Mode', '95 - Hystereseart'),
        5: ('96 - Minimum OFF Zamanı', '96 - Minimum OFF Time  ', '96 - min. AUS-Zeit'),
        6: ('97 - Lojik çıkış fonksiyonu', '97 - Logic Output Function ', '97 - Logikausgang'),
        7: ('162 - Alarm Sensor Seçimi', '162 - Alarm Sensor Selection', '162 - Alarm Sensorauswahl'),
        8: ('98 - Alarm tipi', '98 - Type', '98 - Alarmtyp'),
        9: ('99 - Alarm histeresis', '99 - Alarm hysteresis', '99 - Alarm Hysterese'),
        10: ('100 - Çıkış Tipi ', '100 - Output Type', '100 - Ausgangstyp'),
        11: ('101 - Fonksiyon', '101 - Function ', '101 - Funktion'),
        12: ('102 - Retransmission Fonksiyon', '102 - Retransmission Function ', '102 - Retransmission'),
        13: ('160 - Fonksiyon', '160 - Function', '160 - Funktion'),
        14: ('130 - Giriş sinyali seçimi', '130 - Input Signal Selection', '130 - Eingangstyp'),
        15: ('131 - Tip ve giriş skala seçimi', '131 - Type and Input scale selection', '131 - Fühlertyp'),
        16: ('132 - Tip ve giriş skala seçimi', '132 - Type and Input scale selection', '132 - Fühlertyp'),
        17: ('133 - Tip ve giriş skala seçimi', '133 - Type and Input scale selection', '133 - Fühlertyp'),
        18: ('134 - Nokta seçimi', '134 - Point position', '134 - Einstellung Dezimalpunkt'),
        19: ('135 - Kullanıcı Kalibrasyonu', '135 - User Calibration', '135 - Kalibrierung Anwender'),
        20: ('136 - 2 nokta kalib.min.skala değeri', '136 - Two point low point value', '136 - Zweipunktkalibrierung untere Skalenbereich'),
        21: ('137 - 2 nokta kalib.max.skala değeri', '137 - Two point high point value', '137 - Zweipunktkalibrierung obere Skalenbereich'),
        22: ('138 - Ölçme birimi seçimi', '138 - Unit Selection', '138 - Einheit'),
        23: ('139 - Çalışma skalası min.değeri', '139 - Lower limit of the input range', '139 - Skalierung, untere Skalenwert'),
        24: ('140 - Çalışma skalası max.değeri', '140 - Upper limit of the input range', '140 - Skalierung, obere Skalenwert'),
        25: ('141 - PV offset', '141 - PV offset', '141 - Prozess Offsetwert'),
        26: ('142 - Giriş sinyali filtre zamanı', '142 - Time constant of input filter', '142 - Eingangssignal Filterzeitkonstante'),
        27: ('143 - RCJ parametresi', '143 - Cold Junction compensation', '143 - TC Temperaturkompensation'),
        28: ('144 - Uzaktan kontrol seçimi', '144 - Remote Selection', '144 - Einstellung Fernbedienung'),
        30: ('178 - Current Transformer Transfer Ratio', '178 - Current Transformer Transfer Ratio', '178 - Stromwandler-Übersetzungsverhältnis'),
        31: ('172 - Alarm Çekmede Gecikmeli', '172 - Alarm On Delay Time', '172 - Alarm Anzugsverzögert (s)'),
        32: ('173 - Alarm Bırakmada Gecikmeli', '173 - Alarm Off Delay Time', '173 - Alarm Abfallverzögert (s)'),
    },
    'Io2ListTexts': {
        0: ('IO2 Modul Sayfası', 'IO2 Modul Page   ', 'Konfig. Ein-/Ausgang IO2'),
        1: ('103 - Çıkış fonksiyonu', '103 - Output function ', '103 - Regelfunktion'),
        2: ('104 - Kontrol şekli ', '104 - Control Action', '104 - Regelungsart '),
        3: ('105 - Histeresis', '105 - Hysteresis', '105 - Hysterese'),
        4: ('106 - Histeresis Modu', '106 - Hysteresis Mode', '106 - Hystereseart'),
        5: ('107 - Minimum OFF Zamanı', '107 - Minimum OFF Time  ', '107 - min. AUS-Zeit'),
        6: ('108 - Lojik çıkış fonksiyonu', '108 - Logic Output Function ', '108 - Logikausgang'),
        7: ('163 - Alarm Sensor Seçimi', '163 - Alarm Sensor Selection', '163 - Alarm Sensorauswahl'),
        8: ('109 - Alarm tipi', '109 - Type', '109 - Alarmtyp'),
        9: ('110 - Alarm histeresis', '110 - Alarm hysteresis', '110 - Alarm Hysterese'),
        10: ('111 - Çıkış Tipi ', '111 - Output Type', '111 - Ausgangstyp '),
        11: ('112 - Fonksiyon', '112 - Function ', '112 - Funktion'),
        12: ('113 - Retransmission Fonksiyon', '113 - Retransmission Function ', '113 - Retransmission (Prozesseingangssignal > Ausgang)'),
        13: ('161 - Fonksiyon', '161 - Function', '161 - Funktion'),
        14: ('145 - Giriş sinyali seçimi', '145 - Input Signal Selection', '145 - Eingangstyp'),
        15: ('146 - Tip ve giriş skala seçimi', '146 - Type and Input scale selection', '146 - Fühlertyp'),
        16: ('147 - Tip ve giriş skala seçimi', '147 - Type and Input scale selection', '147 - Fühlertyp'),
        17: ('148 - Tip ve giriş skala seçimi', '148 - Type and Input scale selection', '148 - Fühlertyp'),
        18: ('149 - Nokta seçimi', '149 - Point position', '149 - Einstellung Dezimalpunkt'),
        19: ('150 - Kullanıcı Kalibrasyonu', '150 - User Calibration', '150 - Kalibrierung Anwender'),
        20: ('151 - 2 nokta kalib.min.skala değeri', '151 - Two point low point value', '151 - Zweipunktkalibrierung untere Skalenbereich'),
        21: ('152 - 2 nokta kalib.max.skala değeri', '152 - Two point high point value', '152 - Zweipunktkalibrierung obere Skalenbereich'),
        22: ('153 - Ölçme birimi seçimi', '153 - Unit Selection', '153 - Einheit'),
        23: ('154 - Çalışma skalası min.değeri', '154 - Lower limit of the input range', '154 - Skalierung, untere Skalenwert'),
        24: ('155 - Çalışma skalası max.değeri', '155 - Upper limit of the input range', '155 - Skalierung, obere Skalenwert'),
        25: ('156 - PV offset', '156 - PV offset', '156 - Prozess Offsetwert'),
        26: ('157 - Giriş sinyali filtre zamanı', '157 - Time constant of input filter', '157 - Eingangssignal Filterzeitkonstante'),
        27: ('158 - RCJ parametresi', '158 - Cold Junction compensation', '158 - TC Temperaturkompensation'),
        28: ('159 - Uzaktan kontrol seçimi', '159 - Remote Selection', '159 - Einstellung Fernbedienung'),
        30: ('181 - Current Transformer Transfer Ratio', '181 - Current Transformer Transfer Ratio', '181 - Stromwandler-Übersetzungsverhältnis'),
        31: ('174 - Alarm Çekmede Gecikmeli', '174 - Alarm On Delay Time', '174 - Alarm Anzugsverzögert (s)'),
        32: ('175 - Alarm Bırakmada Gecikmeli', '175 - Alarm Off Delay Time', '175 - Alarm Abfallverzögert (s)'),
    },
    'Io3ListTexts': {
        0: ('O3 Röle Sayfası', 'O3 Relay Page  ', 'Konfig. Relaisausgang IO3'),
        1: ('114 - Çıkış Fonksiyonu', '114 - Output Function  ', '114 - Regelfunktion'),
        2: ('115 - Kontrol şekli ', '115 - Control Action', '115 - Regelungsart '),
        3: ('116 - Histeresis', '116 - Hysteresis', '116 - Hysterese'),
        4: ('117 - Histeresis Modu', '117 - Hysteresis Mode', '117 - Hystereseart'),
        5: ('118 - Minimum OFF zamanı', '118 - Minimum OFF time  ', '118 - min. AUS-Zeit'),
        6: ('119 - Lojik çıkış fonksiyonu', '119 - Logic output function ', '119 - Logikausgang'),
        7: ('164 - Alarm Sensor Seçimi', '164 - Alarm Sensor Selection', '164 - Alarm Sensorauswahl'),
        8: ('120 - Alarm Tipi', '120 - Type      ', '120 - Alarmtyp'),
        9: ('121 - Alarm histeresis', '121 - Alarm hysteresis', '121 - Alarm Hysterese'),
        10: ('176 - Alarm Çekmede Gecikmeli', 'Alarm On Delay Time', '176 - Alarm Anzugsverzögert (s)'),
        11: ('177 - Alarm Bırakmada Gecikmeli', '177 - Alarm Off Delay Time', '177 - Alarm Abfallverzögert (s)'),
    },
    'GennListTexts': {
        1: ('122 - SV min. limiti', '122 - SV lower limiter', '122 - Untere Sollwert- Einstellbegrenzung'),
        2: ('123 - SV maks. limiti', '123 - SV upper limiter', '123 - Obere Sollwert- Einstellbegrenzung'),
        3: ('165 - 2.sensor SV min limiti', '165 - 2nd sensor SV lower limiter', '165 - Sollwert SV 2. Sensor untere Skalenbereich'),
        4: ('166 - 2.sensor SV maks.limiti', '166 - 2nd sensor SV upper limiter', '166 - Sollwert SV 2. Sensor obere Skalenbereich'),
        5: ('Comm Sayfası', 'Comm Page', 'Übertragungsparameter'),
        6: ('124 - Slave Adresi', '124 - Slave Address', '124 - Slave Adresse'),
        7: ('125 - Haberleşme Hızı', '125 - Baud Rate', '125 - Baudrate'),
        8: ('126 - Parity', '126 - Parity', '126 - Parität'),
        9: ('127 - Stop bit', '127 - Stop bit', '127 - Stopbits'),
        10: ('Pass Sayfası', 'Pass Page', 'Paßworteinstellung'),
        11: ('128 - Operator Şifresi', '128 - Operator Password', '128 - Passwort Bedienpersonal'),
        12: ('129 - Teknisyen Şifresi', '129 - Technician Password', '129 - Passwort Servicetechniker'),
        13: ('168 - Valve Travel Time', '168 - Valf travel zamanı', '168 - Motorventil Schliess-/Öffnungszeit'),
        14: ('169 - Valve min. pulse zamanı', '169 - Valve min. on time', '169 - Motorventil min. Pulszeit'),
    },
    'InputPageTexts': {
        0: ('Proses Tipi Sayfası', 'Input Type Page    ', 'Konfiguration Eingang'),
        1: ('39 - Giriş Sinyali Seçimi', '39 - Input Signal Selection', '39 - Eingangstyp'),
        2: ('40 - Tip ve Giriş skala seçimi', '40 - Type and Input Scale Selection', '40 - Fühlertyp'),
        3: ('41 - Tip ve Giriş Skala seçimi', '41 - Type and Input Scale Selection', '41 - Fühlertyp'),
        4: ('42 - Tip ve Giriş Skala seçimi', '42 - Type and Input Scale Selection', '42 - Fühlertyp'),
        5: ('43 - Nokta seçimi', '43 - Point Position', '43 - Einstellung Dezimalpunkt'),
        6: ('44 - Kullanıcı Kalibrasyonu', '44 - User Calibration', '44 - Kalibrierung Anwender'),
        7: ('45 - 2 nokta kalib.min.skala değeri', '45 - Two Point Low Point Value', '45 - Zweipunktkalibrierung untere Skalenbereich'),
        8: ('46 - 2 nokta kalib.max.skala değeri', '46 - Two Point High Point Value', '46 - Zweipunktkalibrierung obere Skalenbereich'),
        9: ('47 - Çok nokta kalib.0.noktası', '47 - Multi point Disp out val 0', '47 - Mehrpunktkalibrierung;0.Wert'),
        10: ('48 - Çok nokta kalib.1.noktası', '48 - Multi point Disp out val 1', '48 - Mehrpunktkalibrierung;1. Wert'),
        11: ('49 - Çok nokta kalib.2.noktası', '49 - Multi point Disp out val 2', '49 - Mehrpunktkalibrierung;2. Wert'),
        12: ('50 - Çok nokta kalib.3.noktası', '50 - Multi point Disp out val 3', '50 - Mehrpunktkalibrierung;3. Wert'),
        13: ('51 - Çok nokta kalib.4.noktası', '51 - Multi point Disp out val 4', '51 - Mehrpunktkalibrierung;4. Wert'),
        14: ('52 - Çok nokta kalib.5.noktası', '52 - Multi point Disp out val 5', '52 - Mehrpunktkalibrierung;5. Wert'),
        15: ('53 - Çok nokta kalib.6.noktası', '53 - Multi point Disp out val 6', '53 - Mehrpunktkalibrierung;6. Wert'),
        16: ('54 - Çok nokta kalib.7.noktası', '54 - Multi point Disp out val 7', '54 - Mehrpunktkalibrierung;7. Wert'),
        17: ('55 - Çok nokta kalib.8.noktası', '55 - Multi point Disp out val 8', '55 - Mehrpunktkalibrierung;8. Wert'),
        18: ('56 - Çok nokta kalib.9.noktası', '56 - Multi point Disp out val 9', '56 - Mehrpunktkalibrierung;9. Wert'),
        19: ('57 - Çok nokta kalib.10.noktası', '57 - Multi point Disp out val 10', '57 - Mehrpunktkalibrierung;10. Wert'),
        20: ('58 - Çok nokta kalib.11.noktası', '58 - Multi point Disp out val 11', '58 - Mehrpunktkalibrierung;11. Wert'),
        21: ('59 - Çok nokta kalib.12.noktası', '59 - Multi point Disp out val 12', '59 - Mehrpunktkalibrierung;12. Wert'),
        22: ('60 - Çok nokta kalib.13.noktası', '60 - Multi point Disp out val 13', '60 - Mehrpunktkalibrierung;13. Wert'),
        23: ('61 - Çok nokta kalib.14.noktası', '61 - Multi point Disp out val 14', '61 - Mehrpunktkalibrierung;14. Wert'),
        24: ('62 - Çok nokta kalib.15.noktası', '62 - Multi point Disp out val 15', '62 - Mehrpunktkalibrierung;15. Wert'),
        25: ('63 - Çok nokta kalib.16.noktası', '63 - Multi point Disp out val 16', '63 - Mehrpunktkalibrierung;16. Wert'),
        26: ('64 - Ölçme birimi seçimi', '64 - Unit Selection', '64 - Einheit'),
        27: ('65 - Çalışma skalası min.değeri', '65 - Lower limit of the input range', '65 - Skalierung, untere Skalenwert'),
        28: ('66 - Çalışma skalası max.değeri', '66 - Upper limit of the input range', '66 - Skalierung, obere Skalenwert'),
        29: ('67 - PV ofseti', '67 - PV offset', '67 - Prozess Offsetwert'),
        30: ('68 - Giriş sinyali filtre zamanı', '68 - Time constant of input filter', '68 - Eingangssignal Filterzeitkonstante'),
        31: ('69 - RCJ parametresi', '69 - Cold Junction compensation', '69 - TC Temperaturkompensation'),
        33: ('170 - Çarpım Katsayısı', '170 - Coefficient', '170 - Koeffizient'),
        34: ('179 - Giriş Skalası Alt Nokta Düzeltme', '179 - Low Point Adjustment', '179 - Der untere Einstellungswert der Inputskala'),
        35: ('180 - Giriş Skalası Üst Nokta Düzeltme', '180 - High Point Adjustment', '180 - Der obere Einstellungswert der Inputskala'),
    },
    # Of the general page's texts only its title and the captions of LDEF and AFLT reach the list.
    'GennPageTexts': {
        0: ('Genel Konf. Sayfası', 'Genn Conf Page', 'Sollwert Einstellbegrenzung'),
        16: ('181 - Başlangıçta varsayılanları yükle', '181 - Load defaults on startup', '181 - Load defaults on startup'),
        17: ('182 - Analog filtre seviyesi', '182 - Analog filter level', '182 - Analog filter level'),
    },
}

HEADERS = {
    'technician': ('Teknisyen Parametreleri', 'Technician Parameters', 'Servicetechniker'),
    'operator': ('Operatör Parametreleri', 'Operator Parameters', 'Bedienpersonal'),
}

# The ramp/soak entries 21..41 repeat 18..20 for segments 2..8.
def ramp_texts():
    t = TEXTS['ParameterListTexts']
    for n in range(2, 9):
        for k in range(3):
            first = t[18 + k]
            out = []
            for s in first:
                number, rest = s.split(' - ', 1)
                assert rest.count('1.') == 1
                out.append('%d - %s' % (12 + 3 * n + k, rest.replace('1.', '%d.' % n)))
            t[15 + 3 * n + k] = tuple(out)
ramp_texts()

# The controller: its holding registers (0 where not named) and what its
# input registers say.
IMAGE = [0] * 183
def put(reg, value):
    IMAGE[reg] = value & 0xFFFF
for reg, value in [
    (0, 250), (1, 300), (2, 350), (3, 400), (12, 10),
    (38, 0), (39, 4), (41, 4), (45, 1000), (64, 0), (65, 800), (67, 10), (68, 1),
    (69, 100), (70, 100), (71, 25), (72, 10), (74, 1000), (75, 5), (76, 10), (77, 100), (78, 100),
    (79, 25), (80, 10), (82, 1000), (83, 5), (84, 100), (88, 5),
    (91, 0), (92, 1), (93, 2), (95, 10), (98, 2), (99, 1),
    (102, 2), (103, 1), (104, 2), (106, 10), (108, 1), (109, 2), (110, 1),
    (113, 2), (115, 2), (117, 10), (119, 2), (120, 2),
    (121, 0), (122, 800), (123, 1), (124, 3), (125, 0), (126, 0),
    (163, 1), (164, 0), (165, 1000), (167, 60), (168, 10), (169, 1000),
    (173, 2), (174, 9999), (175, 1), (176, 3), (177, 50), (178, 50),
    (179, -5), (180, 12), (182, 1),
]:
    put(reg, value)
targets = [100, 200, 300, 250, 150, 350, 400, 200]
for n in range(8):
    put(14 + 3 * n, targets[n])
    put(15 + 3 * n, 15)  # 0 h 15 min
    put(16 + 3 * n, 10)
for i in range(17):
    put(46 + i, 100 * i)
for base in (129, 144):  # both module input blocks: 4..20 mA, one decimal, 0.0..100.0
    for offset, value in [(0, 2), (1, 4), (3, 1), (4, 1), (7, 1000), (9, 0), (10, 1000), (12, 10)]:
        put(base + offset, value)

VERSION = 16
PV_DECIMALS = 0      # thermocouple K, whole degrees
MODULE_DECIMALS = 1  # the module in IO2: one decimal point
IO1, IO2 = 0, 10
# Alarm 3 is a logic output (113 = 2, 118 = 0) on the module's sensor (163 = 1):
# module decimals; alarm 1's output 91 is no logic output; alarm 2 needs a module in IO1.
ALARM_DECIMALS = [PV_DECIMALS, PV_DECIMALS, MODULE_DECIMALS]

def signed(reg):
    w = IMAGE[reg]
    return w - 65536 if w >= 32768 else w

def number(value, decimals):
    if value == 32767:
        return '0'
    if decimals == 1:
        return '%3.1f' % (value / 10)
    if decimals == 2:
        return '%2.2f' % (value / 100)
    if decimals == 3:
        return '%1.3f' % (value / 1000)
    return '%4.0f' % value

def time(value):
    h = int(value / 256)
    l = value - 256 * h
    return '%d%s%d' % (h, '.' if l >= 10 else '.0', l)

def value(fmt, reg):
    v = signed(reg)
    if fmt == 'pv': return number(v, PV_DECIMALS)
    if fmt == 'mod': return number(v, MODULE_DECIMALS)
    if fmt == 'd1': return number(v, 1)
    if fmt == 'd3': return number(v, 3)
    if fmt.startswith('alarm'): return number(v, ALARM_DECIMALS[int(fmt[5]) - 1])
    if fmt == 'int': return str(v)
    if fmt == 'time': return time(v)
    if fmt == 'ar': return 'ot.Ar' if IMAGE[reg] == 65535 else number(v, PV_DECIMALS)
    if fmt == 'alh1': return number(v, MODULE_DECIMALS if IO2 == 10 and signed(161) == 1 else PV_DECIMALS)
    if fmt == 'alh2': return number(v, MODULE_DECIMALS if IO1 == 10 and signed(162) == 1 else PV_DECIMALS)
    if fmt == 'alh3': return number(v, MODULE_DECIMALS if 10 in (IO1, IO2) and signed(163) == 1 else PV_DECIMALS)
    raise ValueError(fmt)

# Sections: (title table, title entry, level, rows); a row is
# (text table, entry, key, register, format, shown).
P = 'ParameterListTexts'
always = True
set_section = (P, 0, 'operator', [(P, 1, 'PSET', 0, 'pv', always)] +
               [(P, 1 + a, 'ALR%d' % a, a, 'alarm%d' % a, always) for a in (1, 2, 3)])
run_section = (P, 5, 'operator', [(P, 6 + i, key, 4 + i, 'int', always)
                                  for i, key in enumerate(['TUNN', 'ATTN', 'AUTO', 'RSSL', 'BPLT'])] +
               [(P, 42, 'ULSL', 166, 'int', always), (P, 43, 'LTCC', 170, 'int', always)])
display_section = (P, 11, 'operator', [(P, 12, 'TDSP', 9, 'int', always), (P, 13, 'BDSP', 10, 'int', always)])
ramp_rows = [(P, 15, 'STRA', 11, 'time', always), (P, 16, 'RSTO', 12, 'pv', always),
             (P, 17, 'RSTY', 13, 'int', always)]
for n in range(1, 9):
    ramp_rows += [(P, 15 + 3 * n, 'PU-%d' % n, 11 + 3 * n, 'pv', always),
                  (P, 16 + 3 * n, 'TR-%d' % n, 12 + 3 * n, 'time', always),
                  (P, 17 + 3 * n, 'TS-%d' % n, 13 + 3 * n, 'time', always)]
ramp_section = (P, 14, 'operator', ramp_rows)

I = 'InputPageTexts'
v9_18 = 9 <= VERSION <= 18
v15_18 = 15 <= VERSION <= 18
input_rows = [(I, 1, 'ISSL', 38, 'int', always), (I, 2, 'TCSL', 39, 'int', always),
              (I, 3, 'RTDS', 40, 'int', always), (I, 4, 'UASL', 41, 'int', always),
              (I, 5, 'DPNT', 42, 'int', always), (I, 6, 'UCAL', 43, 'int', always),
              (I, 7, 'TPOL', 44, 'pv', always), (I, 8, 'TPOH', 45, 'pv', always)]
input_rows += [(I, 9 + i, 'PO%02d' % i, 46 + i, 'pv', always) for i in range(17)]
input_rows += [(I, 33, 'COEF', 169, 'd3', v9_18), (I, 26, 'UNIT', 63, 'int', always),
               (I, 34, 'LPAd', 179, 'pv', v15_18), (I, 35, 'uPAd', 180, 'pv', v15_18),
               (I, 27, 'LOL', 64, 'pv', always), (I, 28, 'UPL', 65, 'pv', always),
               (I, 29, 'PUOF', 66, 'pv', always), (I, 30, 'IFLT', 67, 'd1', always),
               (I, 31, 'CJNC', 68, 'int', always)]
input_section = (I, 0, 'technician', input_rows)

D = 'PidListTexts'
pid_keys = ['P-HT', 'I-HT', 'D-HT', 'CT-H', 'OLLH', 'OULH', 'OLTH', 'CCOE', 'P-CL', 'I-CL', 'D-CL',
            'CT-C', 'OLLC', 'OULC', 'OLTC', 'AR', 'SUOF', 'POFS', 'POSS', 'STRN', 'O-DB', 'SBOU']
pid_formats = ['d1', 'int', 'd1', 'int', 'd1', 'd1', 'd1', 'd1', 'd1', 'int', 'd1',
               'int', 'd1', 'd1', 'd1', 'ar', 'pv', 'd1', 'd1', 'pv', 'pv', 'd1']
pid_section = (D, 0, 'technician', [(D, k + 1, pid_keys[k], 69 + k, pid_formats[k], always) for k in range(22)])

# The two slot sections: (entry, key stem, IO1 register, IO2 register, format).
slot_rows = [(1, 'OUT', 91, 102, 'int'), (2, 'CON', 92, 103, 'int'), (3, 'HYS', 93, 104, 'pv'),
             (4, 'HYN', 94, 105, 'int'), (5, 'TM', 95, 106, 'd1'), (6, 'LOU', 96, 107, 'int'),
             (7, 'ALS', 161, 162, 'int'), (8, 'ALT', 97, 108, 'int'), (9, 'ALH', 98, 109, 'alh'),
             (31, 'AON', 171, 173, 'int'), (32, 'AOF', 172, 174, 'int'), (10, 'OAT', 99, 110, 'int'),
             (11, 'OUA', 100, 111, 'int'), (12, 'RET', 101, 112, 'int'), (13, 'LIN', 159, 160, 'int'),
             (14, 'ISL', 129, 144, 'int'), (15, 'TSL', 130, 145, 'int'), (16, 'RTS', 131, 146, 'int'),
             (17, 'UAS', 132, 147, 'int'), (18, 'DPN', 133, 148, 'int'), (19, 'ICA', 134, 149, 'int'),
             (20, 'ICL', 135, 150, 'mod'), (21, 'ICH', 136, 151, 'mod'), (22, 'UNT', 137, 152, 'int'),
             (23, 'LOL', 138, 153, 'mod'), (24, 'UPL', 139, 154, 'mod'), (25, 'IPU', 140, 155, 'mod'),
             (26, 'IFL', 141, 156, 'd1'), (27, 'CJN', 142, 157, 'int'), (28, 'RES', 143, 158, 'int'),
             (30, 'CTR', 177, 178, 'int')]
def slot_section(n):
    table = 'Io%dListTexts' % n
    rows = []
    for entry, stem, r1, r2, fmt in slot_rows:
        rows.append((table, entry, '%s%d' % (stem, n), r1 if n == 1 else r2,
                     'alh%d' % n if fmt == 'alh' else fmt, always))
    return (table, 0, 'technician', rows)

O = 'Io3ListTexts'
io3_section = (O, 0, 'technician', [
    (O, 1, 'OUT3', 113, 'int', always), (O, 2, 'CON3', 114, 'int', always), (O, 3, 'HYS3', 115, 'pv', always),
    (O, 4, 'HYN3', 116, 'int', always), (O, 5, 'TM3', 117, 'd1', always), (O, 6, 'LOU3', 118, 'int', always),
    (O, 7, 'ALS3', 163, 'int', always), (O, 8, 'ALT3', 119, 'int', always), (O, 9, 'ALH3', 120, 'alh3', always),
    (O, 10, 'AON3', 175, 'int', always), (O, 11, 'AOF3', 176, 'int', always)])

G = 'GennListTexts'
GP = 'GennPageTexts'
general_section = (GP, 0, 'technician', [
    (GP, 16, 'LDEF', 181, 'int', always), (GP, 17, 'AFLT', 182, 'int', always),
    (G, 1, 'SU-L', 121, 'pv', always), (G, 2, 'SU-U', 122, 'pv', always),
    (G, 3, 'SUL2', 164, 'mod', always), (G, 4, 'SUU2', 165, 'mod', always),
    (G, 13, 'ULTT', 167, 'int', always), (G, 14, 'ULHY', 168, 'd1', always)])
comm_section = (G, 5, 'technician', [(G, 6 + i, key, 123 + i, 'int', always)
                                     for i, key in enumerate(['SADR', 'BAUD', 'PRTY', 'STPB'])])
pass_section = (G, 10, 'password', [(G, 11, 'OPPS', 127, 'int', always), (G, 12, 'TCPS', 128, 'int', always)])

SECTIONS = [set_section, run_section, display_section, ramp_section, input_section, pid_section,
            slot_section(1), slot_section(2), io3_section, general_section, comm_section, pass_section]

def build(language, level):
    technician = level != 'operator'
    lines = [HEADERS['technician' if technician else 'operator'][language], '']
    for table, title, section_level, rows in SECTIONS:
        if section_level != 'operator' and not technician:
            continue
        if section_level == 'password' and level != 'technician-write':
            continue
        lines.append(TEXTS[table][title][language])
        for text_table, entry, key, reg, fmt, shown in rows:
            if not shown:
                continue
            lines.append(TEXTS[text_table][entry][language])
            lines.append('%s=%s' % (key, value(fmt, reg)))
        if section_level != 'password':
            lines.append('')
    return lines

EXPECTED_COUNTS = {'operator': 90, 'technician': 386, 'technician-write': 391}

# make_lists.py          writes the files into this script's folder
# make_lists.py --check  compares them with the files there instead (a test runs it)
check = sys.argv[1:] == ['--check']
folder = os.path.dirname(os.path.abspath(__file__))
differ = []
for language, tag in enumerate(['tr', 'en', 'de']):
    for level in ['operator', 'technician', 'technician-write']:
        lines = build(language, level)
        assert len(lines) == EXPECTED_COUNTS[level], (level, len(lines))
        data = ''.join(line + '\r\n' for line in lines).encode('cp1254')
        path = os.path.join(folder, '%s-%s.txt' % (level, tag))
        if check:
            with open(path, 'rb') as f:
                if f.read() != data:
                    differ.append(path)
        else:
            with open(path, 'wb') as f:
                f.write(data)
if differ:
    sys.exit('not as this script writes them: ' + ', '.join(differ))
