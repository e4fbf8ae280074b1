#!/usr/bin/env python3
"""A second, independent implementation of the calculation and of both report
layouts, written straight from the formulas in plain Python, against which
ventolux-report is run on random profiles of every category (halves, 359.5
degrees, negative speeds, 4-digit directions, Storm 2 and CAPE texts that
keep their decimals). Every line of every report must agree.

Usage: cross_check.py VENTOLUX_REPORT [PROFILES_PER_CATEGORY]
"""
import math, random, struct, subprocess, sys

PI = 4*math.atan(1.0); D2R = PI/180; R2D = 180/PI
KT = struct.unpack('f', struct.pack('f', 1852/3600))[0]
KTD = 1852/3600
def vec(d, s): r = d*D2R; return (-s*math.sin(r), -s*math.cos(r))
def sub(a,b): return (a[0]-b[0], a[1]-b[1])
def spd(a): return math.sqrt(a[0]*a[0]+a[1]*a[1])
def dirn(w):
    u,v = w
    if u == 0 and v == 0: return 0.0
    if u == 0: return 180.0 if v > 0 else 0.0
    a = math.atan(v/u)*R2D
    return 270-a if u > 0 else 90-a
def interp(wa, A, wb, B): return (wa*A[0]+wb*B[0], wa*A[1]+wb*B[1])
CFG = {
 'low':  dict(n=7, top02=lambda W: interp(0.75,W[2],0.25,W[3]), m02=lambda W,t2:[W[0],W[1],W[2],t2], top03=lambda W: interp(0.7,W[3],0.3,W[4]), top06=lambda W:W[6], wts=[0.2,0.19,0.18,0.18,0.17,0.1], heli=lambda W,t3:[W[0],W[1],W[2],W[3],t3], i500=5),
 'mid':  dict(n=7, top02=lambda W: W[3], m02=lambda W,t2:[W[0],W[1],W[2],W[3]], top03=lambda W: interp(0.5,W[3],0.5,W[4]), top06=lambda W:W[6], wts=[0.11,0.1,0.19,0.19,0.19,0.21], heli=lambda W,t3:[W[0],W[1],W[2],W[3],t3], i500=5),
 'high': dict(n=6, top02=lambda W: interp(0.5,W[2],0.5,W[3]), m02=lambda W,t2:[W[0],W[1],W[2],t2], top03=lambda W: W[3], top06=lambda W:W[5], wts=[0.09,0.22,0.23,0.22,0.25], heli=lambda W,t3:[W[0],W[1],W[2],W[3]], i500=4),
}
def compute(cat, nums):
    c = CFG[cat]; n = c['n']
    W = [vec(nums[2*i], nums[2*i+1]) for i in range(n)]
    s1 = (nums[2*n], nums[2*n+1]); s2 = (nums[2*n+2], nums[2*n+3]); cape = nums[2*n+4]
    t2 = c['top02'](W); t3 = c['top03'](W); t6 = c['top06'](W)
    r = {}
    r['shear06Kt'] = spd(sub(t6, W[0])); r['shear06Ms'] = r['shear06Kt']*KT
    r['shear03Kt'] = spd(sub(t3, W[0])); r['shear03Ms'] = r['shear03Kt']*KT
    mu = mv = 0.0
    for k, w in enumerate(c['wts']):
        lu = (W[k][0]+W[k+1][0])/2; lv = (W[k][1]+W[k+1][1])/2
        mu += w*lu; mv += w*lv
    m06 = (mu, mv)
    r['meanWind06Kt'] = spd(m06); r['meanWind06Dir'] = dirn(m06); r['meanWind06Ms'] = r['meanWind06Kt']*KT
    mm = c['m02'](W, t2); m02 = ((mm[0][0]+mm[1][0]+mm[2][0]+mm[3][0])/4, (mm[0][1]+mm[1][1]+mm[2][1]+mm[3][1])/4)
    bs = spd(sub((m06[0]*KT, m06[1]*KT), (W[0][0]*KT, W[0][1]*KT)))
    r['brnShear'] = 0.5*bs*bs
    brn = cape/r['brnShear'] if bs > 0 else 0.0
    r['brn'] = min(brn, 5000.0) if brn >= 5000 else brn
    chain = [(w[0]*KT, w[1]*KT) for w in c['heli'](W, t3)]
    def heli(cu, cv):
        t = 0.0
        for k in range(len(chain)-1):
            t += (chain[k+1][0]-cu)*(chain[k][1]-cv) - (chain[k][0]-cu)*(chain[k+1][1]-cv)
        return t
    r['helicity03'] = heli(0.0, 0.0)
    x = cape*r['helicity03']/160000; x = max(x, 0.0)
    r['ehiUnrounded'] = x
    storms = []
    for sd, ss in (s1, s2):
        C = vec(sd, ss); Cm = (C[0]*KT, C[1]*KT)
        st = {'motionMs': ss*KTD, 'srh03': heli(Cm[0], Cm[1])}
        st['srWind500Kt'] = spd(sub(W[c['i500']], C)); st['srWind500Ms'] = st['srWind500Kt']*KT
        st['inflow02Kt'] = spd(sub(m02, C)); st['inflow02Ms'] = st['inflow02Kt']*KT
        st['srWinds'] = [{'dir': dirn(sub(w, C)), 'speedKt': spd(sub(w, C))} for w in W]
        storms.append(st)
    r['storms'] = storms
    return r

# Both report sequences, laid out from the recomputed values.
def rnd(x): return int(round(x))  # Python rounds halves to even
def txt(x):
    if x == int(x) and abs(x) < 1e15: return str(int(x))
    return '%.15g' % x
# The report's number form: a leading blank unless negative.
def number_form(x): return (' ' if x >= 0 else '') + txt(x)
# A four-character column, padded on the left, never cut.
def pad_left4(t): return t.rjust(4)
LABELS = {'low': ['SFC','900','800','700','600','500','450'], 'mid': ['SFC','850','800','700','600','500','400'], 'high': ['SFC','800','700','600','500','400']}
def report(cat, typed, r):
    n = CFG[cat]['n']
    rw = [str(rnd(float(t))) for t in typed[:2*n+2]] + typed[2*n+2:]
    fw = []; rl = []
    def both(a, b): rl.append(a); fw.append(b)
    both('*'*18+' Environmental Parameters '+'*'*15, '*'*22+' Environmental Parameters '+'*'*19)
    both('', '  ')
    both(' 0-6 KM MEAN WIND   ', ' 0-6 KM MEAN WIND   ')
    tail = number_form(rnd(r['meanWind06Dir']))+'/'+number_form(rnd(r['meanWind06Kt']))+' KT ('+number_form(rnd(r['meanWind06Ms']))+' M/S)'
    rl[-1]+=tail; fw[-1]+=tail
    def row(a, b, t): rl.append(a+t); fw.append(b+t)
    row(' 0-6 KM SHEAR            ', ' 0-6 KM SHEAR       ', number_form(rnd(r['shear06Kt']))+' KT ('+number_form(rnd(r['shear06Ms']))+' M/S)')
    row(' 0-3 KM SHEAR            ', ' 0-3 KM SHEAR       ', number_form(rnd(r['shear03Kt']))+' KT('+number_form(rnd(r['shear03Ms']))+' M/S)')
    row(' 0-3 KM HELICITY        ', ' 0-3 KM HELICITY    ', number_form(rnd(r['helicity03']))+' M2/S2')
    row(' BRN SHEAR                ', ' BRN SHEAR          ', number_form(rnd(r['brnShear']))+' M2/S2')
    row(' CAPE'+' '*(28 if cat=='low' else 27), ' CAPE               ', number_form(float(typed[-1]))+' J/KG')
    row(' BRN                             ', ' BRN                ', number_form(rnd(r['brn'])))
    ehi = rnd(10*r['ehiUnrounded'])/10
    row(' EHI'+' '*(31 if cat!='high' else 30), ' EHI                ', number_form(ehi))
    for k in (0,1):
        st = r['storms'][k]
        both('', '  ')
        both('*'*23+' Storm %d Analysis '%(k+1)+'*'*22, '*'*27+' Storm %d Analysis '%(k+1)+'*'*22)
        both('', '  ')
        d, s = (rw[2*n], rw[2*n+1]) if k == 0 else (typed[2*n+2], typed[2*n+3])
        row(' MOTION                     ', ' MOTION             ', number_form(float(d))+'/'+number_form(float(s))+' KT ('+number_form(rnd(st['motionMs']))+' M/S)')
        row(' 0-3 KM SRH               ', ' 0-3 KM SRH         ', number_form(rnd(st['srh03']))+' M2/S2')
        row(' 500 MB SR WIND      ', ' 500 MB SR WIND     ', number_form(rnd(st['srWind500Kt']))+' KT ('+number_form(rnd(st['srWind500Ms']))+' M/S)')
        row(' 0-2 KM INFLOW         ', ' 0-2 KM INFLOW      ', number_form(rnd(st['inflow02Kt']))+' KT ('+number_form(rnd(st['inflow02Ms']))+' M/S)')
        both('', '  ')
        both(' Environmental Winds     SR Winds (Storm %d)'%(k+1), ' Environmental Winds'+' '*21+'SR Winds (Storm %d)'%(k+1))
        both('', '  ')
        both(' LEVEL   DIR SPD          LEVEL   DIR SPD', ' LEVEL   DIR    SPD                      LEVEL   DIR    SPD')
        dash = (' '+'-'*30+' '*9+'-'*28, ' '+'-'*19+' '*21+'-'*19)
        both(*dash)
        for i, L in enumerate(LABELS[cat]):
            D, S = rw[2*i], rw[2*i+1]
            SD, SS = str(rnd(st['srWinds'][i]['dir'])), str(rnd(st['srWinds'][i]['speedKt']))
            fw.append(' '+L+'    '+pad_left4(D)+'   '+pad_left4(S)+'     '+' '*17+L+'    '+pad_left4(SD)+'   '+pad_left4(SS))
            if cat == 'low':
                lp = ' SFC     ' if i == 0 else ' '+L+'      '; rp = '     SFC      ' if i == 0 else '     '+L+'      '
                rl.append(lp+pad_left4(D)+'     '+pad_left4(S)+'     '+rp+pad_left4(SD)+'   '+pad_left4(SS))
            else:
                if i == 0: lp, rp = ((' SFC     ', '     SFC      ') if cat == 'mid' else (' SFC      ', '    SFC      '))
                else: lp, rp = ' '+L+'      ', '     '+L+'      '
                rl.append(lp+number_form(float(D))+'     '+number_form(float(S))+'     '+rp+number_form(float(SD))+'   '+number_form(float(SS)))
        both(*dash)
    both('', '  ')
    both('#'*65, '#'*67); both('#'*65, '#'*67)
    rl.append('')
    return rl, fw
random.seed(11)
tool = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
bad = 0; total = 0
for cat in ('low','mid','high'):
    n = CFG[cat]['n']; typed_all = []
    for _ in range(count):
        t = []
        for i in range(n):
            t += [random.choice([str(random.randint(0,360)), '%.1f' % random.uniform(0,360), '359.5', '0.5', '1.5', '1000', '-90']), random.choice([str(random.randint(0,120)), '-5', '28.5', '12.5'])]
        t += [random.choice([str(random.randint(0,360)), '240.5']), random.choice([str(random.randint(0,60)), '28.5'])]
        t += [random.choice(['%.1f' % random.uniform(0,360), '240.50']), str(random.randint(0,60)), random.choice(['0', str(random.randint(0,6000)), '1500.75', '2500.0'])]
        typed_all.append(t)
    inp = '\n'.join(' '.join(t) for t in typed_all) + '\n'
    fwo = subprocess.run([tool, '--category', cat], input=inp, capture_output=True, text=True).stdout.split('\n')
    rlo = subprocess.run([tool, '--category', cat, '--results-list'], input=inp, capture_output=True, text=True).stdout.split('\n')
    exp_fw = []; exp_rl = []
    for t in typed_all:
        r = compute(cat, [float(x) for x in t]); a, b = report(cat, t, r); exp_rl += a; exp_fw += b
    total += len(typed_all)
    for name, got, exp in (('fixed', fwo[:-1], exp_fw), ('results', rlo[:-1], exp_rl)):
        if got != exp:
            bad += 1
            for i, (g, e) in enumerate(zip(got, exp)):
                if g != e: print(cat, name, i, repr(g), repr(e)); break
            if len(got) != len(exp): print(cat, name, 'lengths', len(got), len(exp))
print('cross-check:', total, 'profiles,', bad, 'categories with differing lines')
sys.exit(1 if bad or total == 0 else 0)
