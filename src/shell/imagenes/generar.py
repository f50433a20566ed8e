#!/usr/bin/env python3
# Writes the sign-in screen's SVG pictures (menu pictures 01..24, the key symbol, the four
# side pictures, the background and the program icon). generar.sh renders them to PNG.
import os
os.chdir(os.path.dirname(os.path.abspath(__file__)))

def svg(body, w=64, h=64):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body.strip() + '\n</svg>\n')

S = 'stroke="#263238" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"'
menu = {
 1: f'''<rect x="14" y="6" width="36" height="52" rx="4" fill="#eceff1" {S}/>
<path d="M22 20h20M22 30h20M22 40h14" fill="none" {S}/>''',
 2: f'''<rect x="6" y="14" width="52" height="38" rx="5" fill="#ffcc80" {S}/>
<path d="M6 26h52" {S}/><circle cx="18" cy="40" r="5" fill="#fff" {S}/>''',
 3: f'''<circle cx="32" cy="32" r="25" fill="#fff8e1" {S}/>
<path d="M32 16v17l11 7" fill="none" {S}/>''',
 4: f'''<rect x="8" y="30" width="48" height="24" rx="3" fill="#4caf50" {S}/>
<rect x="14" y="8" width="36" height="18" rx="2" fill="#37474f" {S}/>
<rect x="19" y="12" width="26" height="9" fill="#b9f6ca"/>
<g fill="#e8f5e9"><rect x="15" y="35" width="8" height="5"/><rect x="28" y="35" width="8" height="5"/><rect x="41" y="35" width="8" height="5"/>
<rect x="15" y="44" width="8" height="5"/><rect x="28" y="44" width="8" height="5"/><rect x="41" y="44" width="8" height="5"/></g>
<rect x="4" y="54" width="56" height="6" rx="2" fill="#2e7d32" {S}/>''',
 5: f'''<circle cx="24" cy="20" r="9" fill="#90caf9" {S}/><path d="M8 54c0-12 7-20 16-20s16 8 16 20z" fill="#42a5f5" {S}/>
<path d="M47 26c-4-6-12-2-8 5l8 8 8-8c4-7-4-11-8-5z" fill="#ef5350" {S}/>''',
 6: f'''<path d="M6 10h8l7 30h30l6-22H17" fill="none" {S}/>
<path d="M17 18h40l-6 22H21z" fill="#ffb74d" {S}/>
<circle cx="25" cy="51" r="5" fill="#fff" {S}/><circle cx="47" cy="51" r="5" fill="#fff" {S}/>''',
 7: f'''<rect x="5" y="14" width="54" height="36" rx="5" fill="#7e57c2" {S}/>
<rect x="5" y="22" width="54" height="7" fill="#37474f"/>
<rect x="11" y="36" width="20" height="6" rx="2" fill="#ede7f6"/>''',
 8: '''<g transform="translate(32 32)" fill="#78909c" stroke="#263238" stroke-width="2.5" stroke-linejoin="round">
<path d="M-5 -27h10l2 7l7 3l6-4l7 7l-4 6l3 7l7 2v10l-7 2l-3 7l4 6l-7 7l-6-4l-7 3l-2 7h-10l-2-7l-7-3l-6 4l-7-7l4-6l-3-7l-7-2v-10l7-2l3-7l-4-6l7-7l6 4l7-3z"/>
<circle r="9" fill="#eceff1"/></g>''',
 9: f'''<circle cx="20" cy="32" r="13" fill="#ffd54f" {S}/><circle cx="16" cy="32" r="4" fill="#fff" {S}/>
<path d="M33 32h25v8M48 32v7" fill="none" {S}/>''',
 10: f'''<path d="M8 56h50" {S}/><rect x="12" y="34" width="10" height="20" fill="#29b6f6" {S}/>
<rect x="27" y="20" width="10" height="34" fill="#66bb6a" {S}/><rect x="42" y="10" width="10" height="44" fill="#ffa726" {S}/>''',
 11: f'''<rect x="8" y="12" width="48" height="44" rx="4" fill="#fff" {S}/><rect x="8" y="12" width="48" height="12" rx="4" fill="#ef5350" {S}/>
<path d="M20 6v12M44 6v12" {S}/><path d="M21 40l8 8l15-16" fill="none" stroke="#43a047" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>''',
 12: f'''<rect x="14" y="8" width="36" height="50" rx="4" fill="#fff3e0" {S}/><rect x="24" y="4" width="16" height="9" rx="2" fill="#8d6e63" {S}/>
<path d="M21 24h4M30 24h13M21 35h4M30 35h13M21 46h4M30 46h13" fill="none" {S}/>''',
 13: f'''<path d="M18 36c-9 0-11-14-2-15c1-8 12-11 16-4c4-7 15-4 16 4c9 1 7 15-2 15z" fill="#fff" {S}/>
<rect x="19" y="36" width="26" height="18" rx="2" fill="#eceff1" {S}/>''',
 14: f'''<rect x="5" y="5" width="54" height="54" rx="4" fill="#e3f2fd" {S}/>
<circle cx="21" cy="21" r="8" fill="#8d6e63" {S}/><rect x="35" y="14" width="16" height="14" rx="2" fill="#8d6e63" {S}/>
<rect x="13" y="37" width="38" height="14" rx="2" fill="#8d6e63" {S}/>''',
 15: f'''<rect x="4" y="18" width="34" height="26" rx="2" fill="#26a69a" {S}/><path d="M38 26h12l8 10v8H38z" fill="#80cbc4" {S}/>
<circle cx="16" cy="48" r="6" fill="#fff" {S}/><circle cx="48" cy="48" r="6" fill="#fff" {S}/>''',
 16: f'''<rect x="16" y="6" width="32" height="16" fill="#fff" {S}/><rect x="6" y="20" width="52" height="24" rx="4" fill="#607d8b" {S}/>
<rect x="16" y="36" width="32" height="22" fill="#fff" {S}/><path d="M22 44h20M22 51h14" {S}/>''',
 17: f'''<rect x="4" y="16" width="56" height="32" rx="3" fill="#81c784" {S}/><circle cx="32" cy="32" r="9" fill="#e8f5e9" {S}/>
<path d="M32 26v12" {S}/>''',
 18: f'''<circle cx="27" cy="27" r="17" fill="#e1f5fe" {S}/><path d="M40 40l16 16" stroke="#263238" stroke-width="6" stroke-linecap="round"/>''',
 19: f'''<circle cx="22" cy="20" r="8" fill="#ffcc80" {S}/><path d="M6 52c0-11 7-18 16-18s16 7 16 18z" fill="#5c6bc0" {S}/>
<circle cx="43" cy="22" r="8" fill="#ffcc80" {S}/><path d="M30 54c0-11 5-17 13-17s15 6 15 17z" fill="#26a69a" {S}/>''',
 20: f'''<circle cx="32" cy="34" r="20" fill="#fff" {S}/><circle cx="32" cy="34" r="12" fill="#ffe0b2" {S}/>
<path d="M6 10v14c0 4 4 5 4 5v26M10 10v12M14 10v14c0 4-4 5-4 5" fill="none" {S}/>
<path d="M56 10c-6 2-6 14-2 18v27" fill="none" {S}/>''',
 21: f'''<circle cx="30" cy="34" r="22" fill="#fff" {S}/><path d="M30 20v15h11" fill="none" {S}/>
<circle cx="50" cy="14" r="10" fill="#43a047" {S}/><path d="M45 14l4 4l6-7" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>''',
 22: f'''<path d="M30 6H10v52h20" fill="#ffcdd2" {S}/><path d="M26 32h30M46 21l11 11l-11 11" fill="none" stroke="#c62828" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>''',
 23: f'''<path d="M4 26L32 8l28 18v32H4z" fill="#bcaaa4" {S}/><rect x="14" y="34" width="36" height="24" fill="#6d4c41" {S}/>
<path d="M14 42h36M14 50h36" {S}/>''',
 24: f'''<rect x="12" y="6" width="40" height="52" rx="3" fill="#1565c0" {S}/><rect x="18" y="12" width="28" height="12" fill="#e3f2fd" {S}/>
<g fill="#e3f2fd"><rect x="18" y="30" width="7" height="6"/><rect x="29" y="30" width="7" height="6"/><rect x="40" y="30" width="6" height="6"/>
<rect x="18" y="40" width="7" height="6"/><rect x="29" y="40" width="7" height="6"/><rect x="40" y="40" width="6" height="14"/>
<rect x="18" y="48" width="18" height="6"/></g>''',
}
for n, body in menu.items():
    open(f'menu/{n:02d}.svg', 'w').write(svg(body))

otros = {
 'clave': f'''<circle cx="20" cy="32" r="14" fill="#ffd54f" {S}/><circle cx="15" cy="32" r="4.5" fill="#263238"/>
<path d="M34 32h24v9M49 32v8" fill="none" stroke="#263238" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>''',
 'tablet': f'''<rect x="10" y="6" width="44" height="52" rx="6" fill="#37474f" {S}/><rect x="15" y="12" width="34" height="38" fill="#b3e5fc"/>
<path d="M24 28a12 12 0 0 1 16 0M27.5 32.5a6 6 0 0 1 9 0" fill="none" stroke="#0277bd" stroke-width="3" stroke-linecap="round"/><circle cx="32" cy="38" r="2.5" fill="#0277bd"/>''',
 'soporte': f'''<path d="M8 10h48v32H28l-12 12v-12H8z" fill="#4fc3f7" {S}/><path d="M18 22h28M18 31h20" stroke="#fff" stroke-width="3" stroke-linecap="round"/>''',
 'remoto': f'''<rect x="6" y="8" width="52" height="36" rx="3" fill="#455a64" {S}/><rect x="11" y="13" width="42" height="26" fill="#e0f7fa"/>
<path d="M24 56h16M32 44v12" {S}/><path d="M20 26h24M38 20l6 6l-6 6" fill="none" stroke="#00838f" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>''',
 'manual': f'''<path d="M8 10c8-3 16-3 24 3c8-6 16-6 24-3v44c-8-3-16-3-24 3c-8-6-16-6-24-3z" fill="#fff" {S}/><path d="M32 13v44" {S}/>
<text x="20" y="40" font-family="Arial" font-weight="bold" font-size="18" fill="#e53935" text-anchor="middle">?</text>''',
 'usuario': '''<rect width="64" height="64" fill="#cfd8dc"/><circle cx="32" cy="24" r="12" fill="#78909c"/>
<path d="M10 64c0-14 10-24 22-24s22 10 22 24z" fill="#78909c"/>''',
 'icono': '''<rect x="2" y="2" width="60" height="60" rx="14" fill="#f4511e"/>
<path d="M16 18h32v8H36v24h-8V26H16z" fill="#fff"/>''',
}
for name, body in otros.items():
    open(f'{name}.svg', 'w').write(svg(body))

# The background: a soft table scene along the bottom-left corner.
fondo = '''<g fill="none" stroke="#4e6a85" stroke-width="4" stroke-linecap="round" stroke-linejoin="round">
<ellipse cx="150" cy="240" rx="110" ry="22"/>
<path d="M60 242v40M240 242v40"/>
<path d="M110 226c0-30 18-46 40-46s40 16 40 46"/>
<path d="M150 174v-10M136 164h28"/>
<path d="M300 160h50l-6 60h-38z"/><path d="M350 172c16 0 16 30 0 30"/>
<path d="M306 145c-6-10 6-14 0-24M326 145c-6-10 6-14 0-24M344 145c-6-10 6-14 0-24"/>
<path d="M400 120h28l-6 34h-16z"/><path d="M414 154v70M396 228h36"/>
<path d="M40 130v40M48 130v40M56 130v40M40 170c0 8 16 8 16 0M48 174v56"/>
</g>'''
fondo = fondo.replace('<ellipse ', '<ellipse fill="none" ').replace('<path ', '<path fill="none" ')
open('fondo.svg', 'w').write(svg(fondo, 480, 300))
