#!/usr/bin/env python3
"""Derives the expected data sheets of the sample cases from the sizing rules,
independently of the program, and writes the case files and the expected
sheets next to this script.

The physics (discharge coefficients, expansion factor, the fixed-point flow
solution, uncertainties, pressure loss) and the sheet layout are written out
here from the rules; only 32-bit storage of results is imitated. Run it again
after changing a case: python3 derive_data_sheets.py
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TODAY = (1990, 9, 25)  # year, month, day used by the tests


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


# ---------------------------------------------------------------- number text

def shown_digits(a):
    """The fewest significant digits (at most seven) that read back as the same float."""
    for n in range(1, 8):
        if f32(float('%.*e' % (n - 1, a))) == a:
            return n
    return 7


def number_text(v, digits=None):
    v = f32(v)
    if v == 0:
        return ' 0'
    sign = '-' if v < 0 else ' '
    n = digits or shown_digits(abs(v))
    m, e = ('%.*e' % (n - 1, abs(v))).split('e')
    digits = m.replace('.', '').rstrip('0') or '0'
    e = int(e)
    if -3 <= e <= 6:
        if e >= 0:
            whole = (digits + '0' * 7)[:e + 1]
            frac = digits[e + 1:]
            body = whole + ('.' + frac if frac else '')
        else:
            body = '.' + '0' * (-e - 1) + digits
    else:
        body = digits[0] + ('.' + digits[1:] if len(digits) > 1 else '') + 'E%s%02d' % ('-' if e < 0 else '+', abs(e))
    return sign + body


def round_sig(v, digits):
    v = f32(v)
    digits = min(digits, 6)
    if abs(v) <= 1e-39:
        return 0.0
    k = (digits - 1) - math.floor(math.log(abs(v)) / math.log(10))
    n = round(v * 10.0 ** k)  # halves to even
    return f32(n / 10.0 ** k)


def num(v, digits):  # a table or equation number: rounded, at most 11 wide, with its trailing blank
    v = round_sig(v, digits)
    text = number_text(v)
    n = shown_digits(abs(v)) if v else 1
    while len(text) > 11 and n > 1:
        n -= 1
        text = number_text(v, n)
    return text + ' '


# ---------------------------------------------------------------- engine rules

LIMITS = {  # minBore, minD, maxD, minBeta, maxBeta, maxRe, description
    1: (0.0125, 0.05, 0.76, 0.2, 0.75, 1e8, 'Orifice plate with flange taps'),
    2: (0.0125, 0.05, 1, 0.23, 0.8, 1e8, 'Orifice plate with corner taps'),
    3: (0.0125, 0.05, 0.76, 0.2, 0.75, 1e8, 'Orifice plate with radius taps'),
    4: (0, 0.05, 0.5, 0.3, 0.8, 1e7, 'Flow nozzle ISA 1932 (DIN)'),
    5: (0, 0.05, 0.63, 0.2, 0.8, 2e6, 'Long radius flow nozzle'),
    6: (0.05, 0.065, 0.5, 0.316, 0.775, 2e6, 'Venturi flow nozzle (DIN)'),
    7: (0, 0.1, 0.8, 0.3, 0.75, 2e6, 'Venturi tube with rough-cast convergent'),
    8: (0, 0.05, 0.25, 0.4, 0.75, 1e6, 'Venturi tube with machined convergent'),
    9: (0, 0.2, 1.2, 0.4, 0.7, 2e6, 'Venturi tube with rough-welded convergent'),
}


def min_reynolds(beta, d, dev):
    if dev in (1, 3):
        return f32(f32(f32(1260000 * beta) * beta) * d)
    if dev == 2:
        return 20000.0 if beta > f32(0.77) else 10000.0 if beta > f32(0.45) else 5000.0
    if dev == 4:
        return 70000.0 if beta < f32(0.44) else 20000.0
    return {5: 10000.0, 6: 150000.0}.get(dev, 200000.0)


def max_rel_roughness(beta, dev):
    def steps(table, otherwise):
        for limit, value in table:
            if beta >= f32(limit):
                return f32(value)
        return f32(otherwise)
    if dev in (1, 3):
        return steps([(0.36, 0.001), (0.34, 0.00129), (0.32, 0.00181)], 0.0025)
    if dev == 2:
        if beta == f32(0.8):
            return f32(0.00039)
        return steps([(0.7, 0.0004), (0.6, 0.00042), (0.5, 0.00049), (0.45, 0.00056), (0.4, 0.00071),
                      (0.38, 0.00083), (0.36, 0.001), (0.34, 0.00129), (0.32, 0.00181)], 0.0025)
    if dev in (4, 6):
        first = 0.77 if dev == 4 else 0.775
        return steps([(first, 0.00039), (0.7, 0.0004), (0.6, 0.00045), (0.5, 0.00056), (0.48, 0.00061),
                      (0.46, 0.00067), (0.44, 0.00075), (0.42, 0.00087), (0.4, 0.00106), (0.38, 0.00135),
                      (0.36, 0.00186)], 0.0025)
    if dev == 5:
        return f32(0.0001)
    return 1.0


W = f32  # constants enter as 32-bit values widened


def discharge(fluid, p1, dp, beta, d, re, kappa, dev):
    b4 = beta ** 4
    if dev <= 3:
        if dev == 1:
            t1 = W(0.039) if d < W(0.05862) else W(0.002286) / d
            t2 = W(0.00085598) / d
        elif dev == 2:
            t1 = t2 = 0.0
        else:
            t1, t2 = W(0.039), W(0.015839)
        c = (W(0.5959) + W(0.0312) * beta ** W(2.1) - W(0.184) * beta ** 8 + W(91.71) * beta ** W(2.5) / re ** W(0.75)
             + t1 * b4 / (1 - b4) - t2 * beta ** 3)
    elif dev == 4:
        c = W(0.99) - W(0.2262) * beta ** W(4.1) + (1708 - 8936 * beta + 19779 * beta ** W(4.7)) / re ** W(1.15)
    elif dev == 5:
        c = W(0.9965) - W(6.53) * math.sqrt(beta / re)
    elif dev == 6:
        c = W(0.9858) - W(0.196) * beta ** W(4.5)
    else:
        c = {7: W(0.984), 8: W(0.995), 9: W(0.985)}[dev]
    if fluid in (1, 2):
        eps = 1.0
    elif dev <= 3:
        eps = 1 - (W(0.41) + W(0.35) * b4) * dp / (p1 * kappa)
    elif dp > 0:
        tau = (p1 - dp) / p1
        a = kappa * tau ** (2 / kappa) / (kappa - 1)
        b = (1 - b4) / (1 - b4 * tau ** (2 / kappa))
        k = (1 - tau ** ((kappa - 1) / kappa)) / (1 - tau)
        eps = math.sqrt(a * b * k)
    else:
        eps = 1.0
    return c, eps


def solve_flow(case, flow, dp, beta):
    """Flow from dp and beta: returns flow, C, alpha, eps, pipe ReD, ReD used for C (32-bit)."""
    d, rho, mu = case['pipeDiameter'], case['inletDensity'], case['inletViscosity']
    p1, kappa, dev, fl = case['inletPressure'], case['isentropicExponent'], case['deviceType'], case['fluidType']
    remin = min_reynolds(beta, d, dev)
    b4 = beta ** 4
    k = d * d * math.sqrt(b4 / (1 - b4)) * math.sqrt(dp * rho) * 1.110720734
    while True:
        old = flow
        re = flow / (d * mu) * 1.27324
        re_c = max(re, remin)
        c, eps = discharge(fl, p1, dp, beta, d, re_c, kappa, dev)
        flow = c * eps * k
        if abs(flow - old) / flow <= 1e-10:
            break
    c32, b32 = f32(c), f32(beta)
    alpha = f32(c32 / math.sqrt(1 - b32 ** 4))
    return f32(flow), c32, alpha, f32(eps), f32(re), f32(re_c)


def coefficient_uncertainties(beta, p1, dp, re, dev):
    if dev <= 3:
        sc = 0.6
        if beta > W(0.6):
            sc = beta
        if re < 10000:
            sc = beta + 0.6
        se = 4 * dp / p1 * (2 if beta > W(0.75) else 1)
    elif dev == 4:
        sc = 2 * beta - 0.4 if beta > W(0.6) else 0.8
        se = 2 * dp / p1
    elif dev == 5:
        sc, se = 2.0, 2 * dp / p1
    else:
        sc = {6: 1.2 + 1.5 * beta ** 4, 7: 0.7, 8: 1.0, 9: 1.5}[dev]
        se = 400 * beta ** 8 * dp / p1
    return f32(sc), f32(se)


def flow_uncertainty(sc, se, beta, sd, sb, sdp, srho):
    b4 = beta ** 4
    terms = [sc, se, 2 * b4 / (1 - b4) * sd, 2 / (1 - b4) * sb, sdp / 2, srho / 2]
    return f32(math.sqrt(sum(t * t for t in terms)))


# ---------------------------------------------------------------- the main calculation

def main_calculation(c):
    """Entry defaults, the first pass (flow from the full-scale dp and beta), derived values and the
    leaving steps of a freshly loaded case. Returns the leaving questions and messages."""
    lim = LIMITS[c['deviceType']]
    c['limits'] = lim
    notes = []
    c['relativeRoughness'] = f32(c['pipeRoughness'] / c['pipeDiameter20'])
    r = c['calcFlowRatio'] or f32(math.sqrt(0.5))
    s = c['calcDiffPressureRatio'] or 0.5
    c['maxDiffPressure'] = c['inletPressure'] if c['fluidType'] < 3 else f32(0.25 * c['inletPressure'])
    if c['fullScaleDiffPressure'] == 0:
        c['fullScaleDiffPressure'] = f32(c['maxDiffPressure'] / 10)
    b = c['workingBeta'] or 0.6
    b = f32(b)
    if b > f32(lim[4]):
        b = f32(lim[4]); notes.append('Too high Beta corrected')
    elif b < f32(lim[3]):
        b = f32(lim[3]); notes.append('Too low Beta corrected')
    assert c['fullScaleDiffPressure'] <= c['maxDiffPressure']
    dp = f32(c['fullScaleDiffPressure'] * s)
    q, cc, alpha, eps, re, re_c = solve_flow(c, 0.0, dp, b)
    c.update(calcFlowRatio=r, calcDiffPressureRatio=s, workingBeta=b, calcFlow=q, calcDiffPressure=dp,
             dischargeCoefficient=cc, flowCoefficient=alpha, expansionFactor=eps, calcReynolds=re, reynoldsForC=re_c)
    d, rho, mu = c['pipeDiameter'], c['inletDensity'], c['inletViscosity']
    c['fullScaleFlow'] = f32(q / r)
    c['fullScaleDiffPressure'] = f32(dp / s)
    c['fullScaleVelocity'] = f32(f32(1.27324 * c['fullScaleFlow']) / f32(f32(d * d) * rho))
    c['fullScaleReynolds'] = f32(f32(f32(c['fullScaleVelocity'] * d) * rho) / mu)
    c['minimumReynolds'] = min_reynolds(b, d, c['deviceType'])
    if re < re_c:
        notes.append('Used lowest permitted ReD to calc. C')
    c['workingBore'] = f32(b * d)
    c['normalBore'] = f32(c['workingBore'] / c['deviceExpansionFactor'])
    c['diffPressureRatio'] = f32(c['fullScaleDiffPressure'] / c['inletPressure'])
    # leaving
    if c['fullScaleReynolds'] > f32(lim[5]):
        notes.append("Max Reynolds' number = " + number_text(lim[5]) + '  Continue Y/N ? Y')
    if 4 * c['minimumReynolds'] > c['fullScaleReynolds']:
        notes.append('ReD low')
    if f32(lim[0]) > c['normalBore']:
        notes.append('Minimum bore = ' + number_text(to_display(c, 4, lim[0])) + ' ' + c['units']['length'][0]
                     + '  Continue Y/N ? Y')
    c['maxRelativeRoughness'] = max_rel_roughness(b, c['deviceType'])
    if c['relativeRoughness'] > c['maxRelativeRoughness']:
        notes.append('Maximum roughness = ' + number_text(c['maxRelativeRoughness']) + '  Continue Y/N ? Y')
    fsdp = c['fullScaleDiffPressure']
    if c['deviceType'] <= 5:
        x = alpha * b * b
        loss = (1 - x) / (1 + x) * fsdp
    else:
        loss = 0.2 * fsdp
    c['pressureLoss'] = f32(loss)
    c['lossCoefficient'] = f32(2 * c['pressureLoss'] / (rho * c['fullScaleVelocity'] ** 2))
    return notes


# ---------------------------------------------------------------- units

KIND = {1: 'flow', 2: 'pressure', 3: 'diffPressure', 4: 'length', 5: 'velocity', 6: 'density', 7: 'viscosity',
        8: 'temperature'}


def to_display(c, kind, v):
    if kind in (0, 9):
        return v
    name, f = c['units'][KIND[kind]]
    if kind == 8:
        return {'deg C': v, 'deg F': v * 1.8 + 32, 'K': v + 273.15, 'deg R': v * 1.8 + 491.67}[name]
    f = f32(float(f))
    if kind == 1:
        k = f if f >= 0 else abs(f * c['baseDensity'])
        return v / k
    if kind == 6:
        return v / f if f > 0 else abs(f) / v
    if kind == 7:
        k = f if f > 0 else abs(f) * c['inletDensity']
        return v / k
    return v / f


def unit_name(c, kind):
    if kind == 9:
        return '%'
    if kind == 0:
        return ''
    return c['units'][KIND[kind]][0]


# ---------------------------------------------------------------- the printed page

class Page:
    def __init__(self):
        self.lines, self.cur = [], ''

    def col(self, n):
        if len(self.cur) >= n:
            self.end()
        self.cur = self.cur.ljust(n - 1)

    def text(self, t):
        self.cur += t

    def end(self):
        self.lines.append(self.cur)
        self.cur = ''

    def t(self, left, right=None):
        self.col(10); self.text(left)
        if right is not None:
            self.col(51); self.text(right)
        self.end()

    def v(self, c, label, value, kind):
        self.col(10); self.text(label)
        self.col(50); self.text(number_text(round_sig(to_display(c, kind, value), 5)))
        self.col(65); self.text(unit_name(c, kind))
        self.end()

    def form_feed(self):
        self.lines.append('\f')


def header(p, c, title):
    y, m, d = TODAY
    p.end()
    p.t('Ventaro Instrument Software')
    p.t('Postbox 1990, 1 Meter Lane, Gauge Town')
    p.end()
    p.t('Program VENTARO   %02d-%02d-%04d' % (m, d, y), title)
    p.t(c['caseHeader'], 'File: ' + c['name'] + '.CAS')
    p.t('Fluid: ' + c['fluidDescription'], 'Tag : ' + c['caseTag'])
    p.t('Calculated: ' + c['operatorId'] + '  ' + c['calculationDate'], 'Rev : ' + c['revisionCode'])
    p.end()


def page1(p, c):
    header(p, c, 'Page 1: Device data')
    p.t('Fluid type', c['fluidTypeName'])
    p.t('Pressures are absolute.')
    ft = c['fluidType']
    if ft in (1, 2):
        for label, key, kind in [('Base pressure', 'basePressure', 2), ('Base temperature', 'baseTemperature', 8),
                                 ('Base density or sp.v.', 'baseDensity', 6), ('Inlet pressure', 'inletPressure', 2),
                                 ('Inlet temperature', 'inletTemperature', 8),
                                 ('Inlet density or sp.v.', 'inletDensity', 6),
                                 ('Inlet viscosity', 'inletViscosity', 7)]:
            p.v(c, label, c[key], kind)
    elif ft == 3:
        for label, key, kind in [('Inlet pressure', 'inletPressure', 2), ('Inlet temperature ', 'inletTemperature', 8),
                                 ('Inlet density or sp.v.', 'inletDensity', 6),
                                 ('Inlet viscosity', 'inletViscosity', 7),
                                 ('Isentropic exponent', 'isentropicExponent', 0)]:
            p.v(c, label, c[key], kind)
    elif ft in (4, 5):
        for label, key, kind in [('Base pressure', 'basePressure', 2), ('Base temperature', 'baseTemperature', 8),
                                 ('Base compressibility Zn', 'baseCompressibility', 0),
                                 ('Base density or sp.v.', 'baseDensity', 6)]:
            p.v(c, label, c[key], kind)
        p.col(10); p.text('Molecular mass'); p.col(50); p.text(number_text(c['molecularMass']))
        p.col(65); p.text('kg/kmol'); p.end()
        for label, key, kind in [('Inlet pressure', 'inletPressure', 2), ('Inlet temperature', 'inletTemperature', 8),
                                 ('Inlet compressibility Zw', 'inletCompressibility', 0),
                                 ('Inlet density or sp.v.', 'inletDensity', 6),
                                 ('Inlet viscosity', 'inletViscosity', 7),
                                 ('Isentropic exponent', 'isentropicExponent', 0)]:
            p.v(c, label, c[key], kind)
        if ft == 4:
            p.v(c, 'Dewpoint temperature', c['dewpointTemperature'], 8)
            p.v(c, 'Air humidity  (kg/kg dry air)', c['airHumidity'], 0)
            p.v(c, 'Vapor pressure', c['vapourPressure'], 2)
    p.end()
    p.t('Pipe: ' + c['pipeTypeName'], c['pipeScheduleName'] + ' ' + c['pipeSizeName'])
    p.t('Pipe material', c['pipeMaterialName'])
    p.v(c, 'Diam (20 deg C) ', c['pipeDiameter20'], 4)
    p.v(c, 'Working pipe diameter', c['pipeDiameter'], 4)
    p.v(c, 'Roughness', c['pipeRoughness'], 4)
    p.v(c, 'Relative roughness', c['relativeRoughness'], 0)
    p.v(c, 'Maximum pipe velocity', c['fullScaleVelocity'], 5)
    p.end()
    lim = c['limits']
    p.t(lim[6])
    p.t('Material', c['deviceMaterialName'])
    p.v(c, 'Normal bore diameter', c['normalBore'], 4)
    p.v(c, 'Working bore diameter', c['workingBore'], 4)
    p.v(c, 'Working beta (d/D)', c['workingBeta'], 0)
    p.end()
    p.v(c, 'Full scale flow', c['fullScaleFlow'], 1)
    p.v(c, "Full sc. Reynolds' number", c['fullScaleReynolds'], 0)
    p.v(c, 'Calculation flow', c['calcFlow'], 1)
    p.v(c, "Calc.flow Reynolds' number", c['calcReynolds'], 0)
    if c['reynoldsForC'] > c['calcReynolds']:
        p.v(c, "Used min. Reynolds' number", c['reynoldsForC'], 0)
    p.v(c, 'Full scale diff.press.', c['fullScaleDiffPressure'], 3)
    p.v(c, 'Calc. diff.press.', c['calcDiffPressure'], 3)
    p.v(c, 'Full sc. Diff/inlet press.', f32(100 * c['diffPressureRatio']), 9)
    p.v(c, 'Discharge coefficient C', c['dischargeCoefficient'], 0)
    p.v(c, 'Flow coefficient alfa', c['flowCoefficient'], 0)
    p.v(c, 'Expansion factor epsilon', c['expansionFactor'], 0)
    p.v(c, 'Full sc. pressure loss', c['pressureLoss'], 2)
    p.v(c, 'Loss coefficient K', c['lossCoefficient'], 0)
    if c['deviceType'] >= 6:
        p.t('For venturis, ISO 5167 does not predict the loss with any precision.')
        p.t('The loss may be less than indicated here.')
    p.end()
    p.col(10)
    p.text("The minimum Reynolds' number occurs at  " + num(100 * c['minimumReynolds'] / c['fullScaleReynolds'], 3)
           + ' % of max. flow')
    p.end()
    ok = True
    if f32(lim[5]) < c['fullScaleReynolds']:
        p.v(c, "Maximum Reynolds' number", lim[5], 0); ok = False
    if c['maxRelativeRoughness'] < c['relativeRoughness']:
        p.v(c, 'Maximum relative roughness', c['maxRelativeRoughness'], 0); ok = False
    if f32(lim[0]) > c['normalBore']:
        p.v(c, 'Minimum permitted bore', lim[0], 4); ok = False
    if f32(lim[1]) > c['pipeDiameter20']:
        p.v(c, 'Minimum permitted pipe diam', lim[1], 4); ok = False
    if f32(lim[2]) < c['pipeDiameter20']:
        p.v(c, 'Maximum permitted pipe diam', lim[2], 4); ok = False
    if c['pipeTemperatureLimit'] < c['inletTemperature']:
        p.v(c, 'Maximum permitted pipe temp', c['pipeTemperatureLimit'], 8)
    if c['deviceTemperatureLimit'] < c['inletTemperature']:
        p.v(c, 'Maximum device temp', c['deviceTemperatureLimit'], 8)
    if not ok:
        p.t('ISO 5167 does not support the calculated values')
    p.form_feed()


def page2(p, c):
    header(p, c, 'Page 2: Performance')
    ft = c['fluidType']
    fsdp, fsq, beta = c['fullScaleDiffPressure'], c['fullScaleFlow'], c['workingBeta']
    srho = f32(math.sqrt(c['inletPressureSdev'] ** 2 + (100 * c['inletTemperatureSdev'] / (c['inletTemperature'] + 273.15)) ** 2
                         + c['baseDensitySdev'] ** 2))
    pts = []
    for x in (1, 0.5, 0.25, 0.0625):
        dp = f32(x * fsdp)
        r = f32(math.sqrt(dp / fsdp))
        qind = f32(r * fsq)
        q, cc, alpha, eps, re, re_c = solve_flow(c, qind, dp, beta)
        if re_c > re:
            c['notes'].append('Minimum permitted Re used')
        sc, se = coefficient_uncertainties(beta, c['inletPressure'], dp, re_c, c['deviceType'])
        if ft <= 2:  # a liquid's epsilon is exactly 1, without uncertainty
            se = 0.0
        sdp = f32(c['diffPressureSdev'] * fsdp / dp)
        sflow = flow_uncertainty(sc, se, beta, c['pipeDiameterSdev'], c['boreSdev'], sdp, srho)
        err = f32(f32(f32(100 * q) / qind) - 100)
        if abs(err) < 0.001:
            err = 0.0
        pts.append(dict(x=x, dp=dp, r=r, qind=qind, q=q, c=cc, eps=eps, re_c=re_c, sc=sc, se=se, sdp=sdp,
                        sflow=sflow, err=err))
    p.t('Standard deviations:')
    p.v(c, 'Sdev of pipe diameter', c['pipeDiameterSdev'], 9)
    p.v(c, 'Sdev of device diameter', c['boreSdev'], 9)
    p.v(c, 'Sdev of diff.press. transmitter', c['diffPressureSdev'], 9)
    tunit = c['units']['temperature'][0]
    if ft > 2:
        p.v(c, 'Sdev of inlet pressure', c['inletPressureSdev'], 9)
        st = c['inletTemperatureSdev'] * (1.8 if tunit in ('deg F', 'deg R') else 1)
        p.col(10); p.text('Sdev of inlet temperature'); p.col(50); p.text(number_text(round_sig(st, 5)))
        p.col(65); p.text(tunit); p.end()
    if ft in (2, 5):
        p.v(c, 'Sdev of base density', c['baseDensitySdev'], 9)
    p.end(); p.t('Data for selected flows:'); p.end()
    rows = [('Diff.pres. ' + unit_name(c, 3), 5, lambda t: to_display(c, 3, t['dp'])),
            ('Diff.pres.  %', 5, lambda t: 100 * t['x']),
            ('Indic.flow %', 5, lambda t: 100 * t['r']),
            ('Indic.flow ' + unit_name(c, 1), 5, lambda t: to_display(c, 1, t['qind'])),
            ('Real flow  ' + unit_name(c, 1), 5, lambda t: to_display(c, 1, t['q'])),
            ('Error      %', 3, lambda t: t['err']),
            ('Sdev flow  %', 4, lambda t: t['sflow']),
            ('U95 flow   %', 4, lambda t: 2 * t['sflow']),  # the expanded uncertainty, k = 2
            ('ReD ', 4, lambda t: t['re_c']),
            ('C', 4, lambda t: t['c']),
            ('Sdev of C  %', 4, lambda t: t['sc'])]
    if ft > 2:
        rows += [('Epsilon', 4, lambda t: t['eps']), ('Sdev Eps.  %', 4, lambda t: t['se'])]
    rows.append(('Sdev of dP %', 4, lambda t: t['sdp']))
    for text, digits, cell in rows:
        p.col(10); p.text(text)
        for i, t in enumerate(pts, 1):
            p.col(12 * i + 17); p.text(num(cell(t), digits))
        p.end()
    p.end(); p.end()
    p.t('The 95 % confidence interval is 2 * Sdev'); p.end()
    p.t('One compensation equation is:')
    p.t('Qreal = Qind * (1 + CorrQ + CorrT + CorrP + CorrDensBase)')
    p.t('If DensWork is continuously known, the equation is:')
    p.t('Qreal = Qind * (1 + CorrQ + CorrDensWork)')
    p.end()

    def eq(text, unit):
        p.col(10); p.text(text); p.col(67); p.text('(' + unit + ')'); p.end()

    e1, e2 = pts[0]['err'], pts[1]['err']
    a, b = (2 * e2 - e1) / 100, (e1 - e2) / 50
    eq('CorrQ = ' + num(a, 3) + (' + ' if e1 > e2 else '') + num(b, 3) + ' * (Qind /' + num(to_display(c, 1, fsq), 4)
       + ')^2', unit_name(c, 1))
    if ft > 2:
        k = c['densityPressureCoefficient'] * f32(float(c["units"]["pressure"][1]))
        eq('CorrP = ' + num(k, 3) + ' * (PresWork -' + num(to_display(c, 2, c['inletPressure']), 4) + ')',
           unit_name(c, 2))
    else:
        p.t('CorrP = 0')
    if ft == 2:
        p.t('CorrT is individual')
    else:
        k = c['densityTemperatureCoefficient'] / (1.8 if tunit in ('deg F', 'deg R') else 1)
        eq('CorrT = ' + num(k, 3) + ' * (TempWork -' + num(to_display(c, 8, c['inletTemperature']), 4) + ')', tunit)

    def dens(start, value, mid_d, mid_v):
        d = to_display(c, 6, value)
        mid = mid_d
        if float(c["units"]["density"][1]) < 0:
            d, mid = 1 / d, mid_v
        eq(start + num(0.5 / d, 3) + mid + num(d, 4) + ')', unit_name(c, 6))
    if ft in (2, 5):
        dens('CorrDensBase = ', c['baseDensity'], ' * (DensBase - ', ' * (1/SpVBase - ')
    else:
        p.t('CorrDensBase = 0')
    dens('CorrDensWork = ', c['inletDensity'], ' * (DensWork - ', ' * (1/SpVWork - ')
    p.form_feed()


# ---------------------------------------------------------------- the cases

SI = dict(name='BASIC-SI', flow=('kg/s', '1'), pressure=('Pa', '1'), diffPressure=('Pa', '1'), length=('m', '1'),
          velocity=('m/s', '1'), density=('kg/m3', '1'), viscosity=('Pa.s', '1'), temperature=('deg C', ''))

BLANK = dict(caseHeader='', calculationDate='', operatorId='', caseTag='', revisionCode='', fluidDescription='',
             basePressure='0', baseTemperature='0', baseDensity='0', densityPressureCoefficient='0',
             densityTemperatureCoefficient='0', inletCompressibility='0', baseCompressibility='0', molecularMass='0',
             airHumidity='0', dewpointTemperature='0', vapourPressure='0', inletPressureSdev='0',
             inletTemperatureSdev='0', baseDensitySdev='0', isentropicExponent='0', pipeScheduleName='',
             pipeSizeName='', pipeScheduleIndex=0, pipeSizeIndex=0, calcFlowRatio='0', calcDiffPressureRatio='0',
             fullScaleFlow='0', fullScaleDiffPressure='0', workingBeta='0')

CASES = [
    dict(BLANK, name='WATER', units=SI,
         caseHeader='Cooling water, unit 3', calculationDate='09-25-1990', operatorId='JD', caseTag='FT-101',
         revisionCode='A', fluidDescription='Demineralised water',
         fluidType=1, fluidTypeName='Water', inletPressure='500000', inletTemperature='20',
         inletDensity='998.2', inletViscosity='.001002', basePressure='101325', baseTemperature='20',
         baseDensity='998.2', densityPressureCoefficient='2.3E-10', densityTemperatureCoefficient='-.000103',
         inletPressureSdev='.5', inletTemperatureSdev='1', baseDensitySdev='.1',
         pipeMaterialName='Carbon Steel', pipeTypeName='General pipe', pipeMaterial=1, pipeType=1,
         pipeExpansionFactor='1', pipeTemperatureLimit='500', pipeDiameter20='.1', pipeDiameter='.1',
         pipeRoughness='.00005', pipeDiameterSdev='.2',
         deviceType=1, deviceTypeName='Flange taps', deviceMaterial=3, deviceMaterialName='304 SS',
         boreSdev='.05', diffPressureSdev='.25', deviceExpansionFactor='1', deviceTemperatureLimit='500',
         fullScaleDiffPressure='25000', workingBeta='.6'),
    dict(BLANK, name='OIL', units=dict(SI, name='LIQ', flow=('t/h', '.277778'), pressure=('bar', '100000'),
                                       diffPressure=('kPa', '1000'), length=('mm', '.001'),
                                       density=('m3/kg', '-1'), viscosity=('cP', '.001')),
         caseHeader='Crude oil export', calculationDate='10-01-1990', operatorId='AB', caseTag='FE-202',
         revisionCode='B', fluidDescription='Stabilised crude',
         fluidType=2, fluidTypeName='Liquid', inletPressure='1500000', inletTemperature='60',
         inletDensity='850', inletViscosity='.015', basePressure='101325', baseTemperature='15',
         baseDensity='870', densityPressureCoefficient='4E-10', densityTemperatureCoefficient='-.00042',
         inletPressureSdev='.5', inletTemperatureSdev='1', baseDensitySdev='.2',
         pipeMaterialName='Carbon Steel', pipeTypeName='ASA standard', pipeScheduleName='Sch 40',
         pipeSizeName=' 4 IN', pipeMaterial=1, pipeType=2, pipeSizeIndex=9, pipeScheduleIndex=1,
         pipeExpansionFactor='1.00046', pipeTemperatureLimit='500', pipeDiameter20='.10226',
         pipeDiameter='.1023', pipeRoughness='.00005', pipeDiameterSdev='.2',
         deviceType=2, deviceTypeName='Corner taps', deviceMaterial=4, deviceMaterialName='316 SS',
         boreSdev='.05', diffPressureSdev='.25', deviceExpansionFactor='1.00066', deviceTemperatureLimit='500',
         calcFlowRatio='.8', calcDiffPressureRatio='.64', fullScaleDiffPressure='50000', workingBeta='.5'),
    dict(BLANK, name='STEAM', units=dict(SI, name='STEAMU', flow=('kg/h', '2.77778E-4'), pressure=('bar', '100000'),
                                         diffPressure=('mm wg', '9.80665'), length=('mm', '.001'),
                                         viscosity=('cP', '.001')),
         caseHeader='HP steam header', calculationDate='11-12-1990', operatorId='CD', caseTag='FT-303',
         revisionCode='0', fluidDescription='Superheated steam',
         fluidType=3, fluidTypeName='Steam', inletPressure='4000000', inletTemperature='400',
         inletDensity='13.41', inletViscosity='.0000243', isentropicExponent='1.3',
         densityPressureCoefficient='1.26E-07', densityTemperatureCoefficient='-.00089',
         inletPressureSdev='.3', inletTemperatureSdev='2',
         pipeMaterialName='CrMo Steel', pipeTypeName='DIN standard', pipeScheduleName='ND 64',
         pipeSizeName='NW 150', pipeMaterial=2, pipeType=3, pipeSizeIndex=8, pipeScheduleIndex=3,
         pipeExpansionFactor='1.00528', pipeTemperatureLimit='380', pipeDiameter20='.1397',
         pipeDiameter='.14044', pipeRoughness='.00005', pipeDiameterSdev='.2',
         deviceType=4, deviceTypeName='ISA nozzle', deviceMaterial=2, deviceMaterialName='CrMo Steel',
         boreSdev='.05', diffPressureSdev='.25', deviceExpansionFactor='1.00528', deviceTemperatureLimit='500',
         fullScaleDiffPressure='60000', workingBeta='.65'),
    dict(BLANK, name='AIR', units=dict(SI, name='AIRU', flow=('kg/h', '2.77778E-4'), pressure=('kPa', '1000'),
                                       diffPressure=('mm wg', '9.80665'), length=('in', '.0254'),
                                       velocity=('ft/s', '.3048'), density=('lb/ft3', '16.01846'),
                                       viscosity=('cP', '.001'), temperature=('deg F', '')),
         caseHeader='Compressor intake', calculationDate='12-03-1990', operatorId='EF', caseTag='FI-404',
         revisionCode='C', fluidDescription='Humid air',
         fluidType=4, fluidTypeName='Air', inletPressure='300000', inletTemperature='40',
         inletDensity='3.3', inletViscosity='.0000191', isentropicExponent='1.4',
         basePressure='101325', baseTemperature='0', baseDensity='1.275', densityPressureCoefficient='1.667E-06',
         densityTemperatureCoefficient='-.0016', inletCompressibility='1.001', baseCompressibility='.9994',
         molecularMass='28.77', airHumidity='.0085', dewpointTemperature='11.5', vapourPressure='1357',
         inletPressureSdev='.4', inletTemperatureSdev='1.5', baseDensitySdev='0',
         pipeMaterialName='Carbon Steel', pipeTypeName='General pipe', pipeMaterial=1, pipeType=1,
         pipeExpansionFactor='1.00025', pipeTemperatureLimit='500', pipeDiameter20='.08',
         pipeDiameter='.08002', pipeRoughness='.00015', pipeDiameterSdev='.25',
         deviceType=7, deviceTypeName='Venturi A', deviceMaterial=1, deviceMaterialName='Carbon Steel',
         boreSdev='.1', diffPressureSdev='.25', deviceExpansionFactor='1.00025', deviceTemperatureLimit='500',
         fullScaleDiffPressure='20000', workingBeta='.55'),
    dict(BLANK, name='GAS', units=dict(SI, name='GASU', flow=('m3/h', '-2.77778E-4'), pressure=('bar', '100000'),
                                       diffPressure=('kPa', '1000'), length=('mm', '.001'),
                                       velocity=('ft/s', '.3048'), viscosity=('cSt', '-1E-06'),
                                       temperature=('K', '')),
         caseHeader='Fuel gas to boilers', calculationDate='01-15-1991', operatorId='GH', caseTag='FT-505',
         revisionCode='D', fluidDescription='Natural gas',
         fluidType=5, fluidTypeName='Gas', inletPressure='2000000', inletTemperature='15',
         inletDensity='15.6', inletViscosity='.0000108', isentropicExponent='1.31',
         basePressure='101325', baseTemperature='0', baseDensity='.78', densityPressureCoefficient='2.6E-07',
         densityTemperatureCoefficient='-.00185', inletCompressibility='.96', baseCompressibility='.998',
         molecularMass='17.4', inletPressureSdev='.3', inletTemperatureSdev='.5', baseDensitySdev='.3',
         pipeMaterialName='316 SS', pipeTypeName='General pipe', pipeMaterial=4, pipeType=1,
         pipeExpansionFactor='.99992', pipeTemperatureLimit='500', pipeDiameter20='.2',
         pipeDiameter='.19998', pipeRoughness='.00003', pipeDiameterSdev='.2',
         deviceType=5, deviceTypeName='L.R. nozzle', deviceMaterial=4, deviceMaterialName='316 SS',
         boreSdev='.05', diffPressureSdev='.25', deviceExpansionFactor='.99992', deviceTemperatureLimit='500',
         calcFlowRatio='.5', calcDiffPressureRatio='.25', fullScaleDiffPressure='100000', workingBeta='.7'),
]

INT_FIELDS = {'fluidType', 'pipeMaterial', 'pipeType', 'pipeSizeIndex', 'pipeScheduleIndex', 'deviceType',
              'deviceMaterial'}
TEXT_FIELDS = {'caseHeader', 'calculationDate', 'operatorId', 'caseTag', 'revisionCode', 'fluidDescription',
               'fluidTypeName', 'pipeMaterialName', 'pipeTypeName', 'pipeScheduleName', 'pipeSizeName',
               'deviceTypeName', 'deviceMaterialName'}
CASE_LINES = [
    ['caseHeader', 'calculationDate', 'operatorId', 'caseTag', 'revisionCode', 'fluidDescription'],
    ['fluidType', 'fluidTypeName', 'inletPressure', 'inletTemperature', 'inletDensity', 'inletViscosity',
     'isentropicExponent'],
    ['basePressure', 'baseTemperature', 'baseDensity', 'densityPressureCoefficient', 'densityTemperatureCoefficient'],
    ['inletCompressibility', 'baseCompressibility', 'molecularMass', 'airHumidity', 'dewpointTemperature',
     'vapourPressure'],
    ['inletPressureSdev', 'inletTemperatureSdev', 'baseDensitySdev'],
    ['pipeMaterialName', 'pipeTypeName', 'pipeScheduleName', 'pipeSizeName'],
    ['pipeMaterial', 'pipeType', 'pipeSizeIndex', 'pipeScheduleIndex', 'pipeExpansionFactor', 'pipeTemperatureLimit'],
    ['pipeDiameter20', 'pipeDiameter', 'pipeRoughness', 'pipeDiameterSdev'],
    ['deviceType', 'deviceTypeName', 'deviceMaterial', 'deviceMaterialName'],
    ['boreSdev', 'diffPressureSdev', 'deviceExpansionFactor', 'deviceTemperatureLimit'],
    ['calcFlowRatio', 'calcDiffPressureRatio', 'fullScaleFlow', 'fullScaleDiffPressure', 'workingBeta'],
]


def case_file(c):
    u = c['units']
    q = lambda s: '"' + s + '"'
    lines = [','.join([q(u['name'])] + [q(u[k][0]) for k in ('flow', 'pressure', 'diffPressure', 'length')]),
             ','.join(q(u[k][0]) for k in ('velocity', 'density', 'viscosity', 'temperature')),
             ','.join(u[k][1] for k in ('flow', 'pressure', 'diffPressure', 'length')),
             ','.join(u[k][1] for k in ('velocity', 'density', 'viscosity'))]
    for keys in CASE_LINES:
        items = []
        for k in keys:
            v = c[k]
            items.append(q(v) if k in TEXT_FIELDS else str(v))
        lines.append(','.join(items))
    return ''.join(line + '\r\n' for line in lines)


def main():
    for raw in CASES:
        c = dict(raw)
        with open(os.path.join(HERE, c['name'] + '.CAS'), 'w', newline='') as f:
            f.write(case_file(c))
        for k, v in raw.items():
            if k not in INT_FIELDS and k not in TEXT_FIELDS and isinstance(v, str) and k != 'name':
                c[k] = f32(float(v))
        c['notes'] = main_calculation(c)
        p = Page()
        page1(p, c)
        page2(p, c)
        with open(os.path.join(HERE, c['name'] + '.sheet'), 'w', newline='') as f:
            f.write(''.join(line + '\r\n' for line in p.lines))
        with open(os.path.join(HERE, c['name'] + '.messages'), 'w', newline='') as f:
            f.write(''.join(n + '\n' for n in c['notes']))


if __name__ == '__main__':
    main()
