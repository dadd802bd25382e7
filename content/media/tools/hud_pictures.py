#!/usr/bin/env python3
"""The map's own pictures for pictures.py: the HUD's and the badges' icons (pictures/icon, at the sizes
they declare) and the day-period pictures laid over the map (pictures/timesprites, 2560x1440, mostly
transparent). Flat shapes in the palette of the art direction, lanterns the brightest thing in each."""


def icon_ap(s, rnd):
    """An action point: a lit paper lantern."""
    s.defs.append('<radialGradient id="glow"><stop offset="0" stop-color="#ffcf73" stop-opacity="0.6"/><stop offset="1" stop-color="#f4a340" stop-opacity="0"/></radialGradient>')
    s.defs.append('<radialGradient id="body" cx="0.45" cy="0.4"><stop offset="0" stop-color="#fff6dc"/><stop offset="0.4" stop-color="#ffcf73"/><stop offset="0.85" stop-color="#f4a340"/><stop offset="1" stop-color="#ff8a3d"/></radialGradient>')
    s.add('<circle cx="48" cy="52" r="46" fill="url(#glow)"/>')
    s.add('<path d="M48 6v10" stroke="#7a3b2e" stroke-width="3"/>')
    s.add('<rect x="36" y="14" width="24" height="7" rx="2" fill="#7a3b2e"/>')
    s.add('<ellipse cx="48" cy="50" rx="26" ry="29" fill="url(#body)"/>')
    s.add('<path d="M34 50h28M36 38h24M36 62h24" stroke="#ff8a3d" stroke-opacity="0.6" stroke-width="2"/>')
    s.add('<rect x="38" y="78" width="20" height="7" rx="2" fill="#7a3b2e"/>')


def icon_ap_empty(s, rnd):
    """An action point spent: the same lantern, unlit."""
    s.add('<path d="M48 6v10" stroke="#7a3b2e" stroke-opacity="0.8" stroke-width="3"/>')
    s.add('<rect x="36" y="14" width="24" height="7" rx="2" fill="#7a3b2e" fill-opacity="0.8"/>')
    s.add('<ellipse cx="48" cy="50" rx="26" ry="29" fill="#1d2f4f" fill-opacity="0.8" stroke="#cfd8e3" stroke-opacity="0.55" stroke-width="3"/>')
    s.add('<path d="M34 50h28M36 38h24M36 62h24" stroke="#cfd8e3" stroke-opacity="0.3" stroke-width="2"/>')
    s.add('<rect x="38" y="78" width="20" height="7" rx="2" fill="#7a3b2e" fill-opacity="0.8"/>')


def icon_clock(s, rnd):
    """The clock: a harbour clock face half day, half night."""
    s.defs.append('<linearGradient id="face" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#cfd8e3"/><stop offset="0.5" stop-color="#ffcf73"/><stop offset="0.5" stop-color="#2e4a73"/><stop offset="1" stop-color="#0f1a2e"/></linearGradient>')
    s.add('<circle cx="64" cy="64" r="56" fill="url(#face)" stroke="#f4a340" stroke-width="3"/>')
    s.add('<circle cx="64" cy="64" r="46" fill="none" stroke="#f7f1e6" stroke-opacity="0.35" stroke-width="2"/>')
    s.add('<path d="M64 14v10M64 104v10M14 64h10M104 64h10" stroke="#7a3b2e" stroke-width="3" stroke-linecap="round"/>')
    s.add('<circle cx="92" cy="88" r="6" fill="#f7f1e6" fill-opacity="0.85"/>')
    s.add('<path d="M64 64V32M64 64l20 12" stroke="#0f1a2e" stroke-width="5" stroke-linecap="round"/>')
    s.add('<path d="M64 64V32M64 64l20 12" stroke="#f7f1e6" stroke-width="2" stroke-linecap="round"/>')
    s.add('<circle cx="64" cy="64" r="5" fill="#ff8a3d"/>')


def icon_fame(s, rnd):
    """Fame: a star lantern with its glow."""
    s.defs.append('<radialGradient id="glow"><stop offset="0" stop-color="#ffcf73" stop-opacity="0.55"/><stop offset="1" stop-color="#f4a340" stop-opacity="0"/></radialGradient>')
    s.defs.append('<linearGradient id="star" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6dc"/><stop offset="0.5" stop-color="#ffcf73"/><stop offset="1" stop-color="#ff8a3d"/></linearGradient>')
    s.add('<circle cx="48" cy="48" r="46" fill="url(#glow)"/>')
    s.add('<path d="M48 10l10.6 23.4 25.4 2.6-19 17.2 5.4 25L48 65.4 25.6 78.2l5.4-25-19-17.2 25.4-2.6z" fill="url(#star)" stroke="#a8643f" stroke-width="3" stroke-linejoin="round"/>')


def icon_funds(s, rnd):
    """Funds: a small stack of brass coins."""
    s.defs.append('<linearGradient id="coin" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffcf73"/><stop offset="1" stop-color="#f4a340"/></linearGradient>')
    s.add('<ellipse cx="44" cy="74" rx="28" ry="9" fill="#a8643f"/>')
    s.add('<rect x="16" y="62" width="56" height="12" fill="#a8643f"/>')
    s.add('<ellipse cx="44" cy="62" rx="28" ry="9" fill="url(#coin)" stroke="#a8643f" stroke-width="2"/>')
    s.add('<ellipse cx="52" cy="48" rx="28" ry="9" fill="#a8643f"/>')
    s.add('<rect x="24" y="36" width="56" height="12" fill="#a8643f"/>')
    s.add('<ellipse cx="52" cy="36" rx="28" ry="9" fill="url(#coin)" stroke="#a8643f" stroke-width="2"/>')
    s.add('<ellipse cx="52" cy="36" rx="12" ry="4" fill="none" stroke="#ff8a3d" stroke-width="2"/>')


def icon_menu(s, rnd):
    """The game menu: three lantern-lit bars."""
    s.add('<path d="M22 30h52M22 48h52M22 66h52" stroke="#f7f1e6" stroke-width="7" stroke-linecap="round"/>')
    s.add('<circle cx="22" cy="30" r="5" fill="#ffcf73"/><circle cx="22" cy="48" r="5" fill="#ffcf73"/><circle cx="22" cy="66" r="5" fill="#ffcf73"/>')


def icon_mission(s, rnd):
    """A support badge: two hands meeting under a lantern."""
    s.defs.append('<radialGradient id="glow"><stop offset="0" stop-color="#ffcf73" stop-opacity="0.5"/><stop offset="1" stop-color="#ffcf73" stop-opacity="0"/></radialGradient>')
    s.defs.append('<radialGradient id="lamp"><stop offset="0" stop-color="#fff6dc"/><stop offset="0.5" stop-color="#ffcf73"/><stop offset="1" stop-color="#f4a340"/></radialGradient>')
    s.add('<circle cx="64" cy="64" r="62" fill="url(#glow)"/>')
    s.add('<circle cx="64" cy="64" r="50" fill="#1d2f4f" stroke="#ffcf73" stroke-width="3"/>')
    s.add('<path d="M64 22v8" stroke="#7a3b2e" stroke-width="3"/>')
    s.add('<ellipse cx="64" cy="42" rx="12" ry="13" fill="url(#lamp)" stroke="#a8643f" stroke-width="2"/>')
    s.add('<path d="M28 86q14-20 34-14l8 6q4 4-2 7l-12-2" fill="#a8643f" stroke="#7a3b2e" stroke-width="3" stroke-linejoin="round"/>')
    s.add('<path d="M100 86q-14-20-34-14l-10 8q-3 5 3 6l14-3" fill="#ffcf73" stroke="#a8643f" stroke-width="3" stroke-linejoin="round"/>')


def icon_mission2(s, rnd):
    """A mission badge: a sealed order under a crossed lantern pole and blade."""
    s.defs.append('<radialGradient id="glow"><stop offset="0" stop-color="#ff8a3d" stop-opacity="0.5"/><stop offset="1" stop-color="#ff8a3d" stop-opacity="0"/></radialGradient>')
    s.defs.append('<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7f1e6"/><stop offset="1" stop-color="#cfd8e3"/></linearGradient>')
    s.add('<circle cx="64" cy="64" r="62" fill="url(#glow)"/>')
    s.add('<circle cx="64" cy="64" r="50" fill="#1d2f4f" stroke="#ff8a3d" stroke-width="3"/>')
    s.add('<path d="M38 90L90 38" stroke="#cfd8e3" stroke-width="6" stroke-linecap="round"/>')
    s.add('<path d="M38 38L90 90" stroke="#a8643f" stroke-width="6" stroke-linecap="round"/>')
    s.add('<rect x="42" y="48" width="44" height="34" rx="4" fill="url(#paper)" stroke="#7a3b2e" stroke-width="3"/>')
    s.add('<path d="M48 58h32M48 66h24" stroke="#2e4a73" stroke-width="3" stroke-linecap="round"/>')
    s.add('<circle cx="78" cy="78" r="9" fill="#ff8a3d" stroke="#7a3b2e" stroke-width="3"/>')


def icon_pass_time(s, rnd):
    """Pass time: an hourglass with amber sand."""
    s.add('<path d="M26 14h44M26 82h44" stroke="#a8643f" stroke-width="6" stroke-linecap="round"/>')
    s.add('<path d="M30 16q0 22 18 32q-18 10-18 32h36q0-22-18-32q18-10 18-32z" fill="#cfd8e3" fill-opacity="0.35" stroke="#f7f1e6" stroke-width="3" stroke-linejoin="round"/>')
    s.add('<path d="M38 30h20q-2 8-10 14q-8-6-10-14z" fill="#ffcf73"/>')
    s.add('<path d="M34 78q2-14 14-20q12 6 14 20z" fill="#f4a340"/>')
    s.add('<path d="M48 48v10" stroke="#ffcf73" stroke-width="2"/>')


def icon_plans(s, rnd):
    """The plans: a rolled city plan with a marked route."""
    s.add('<rect x="16" y="20" width="64" height="56" rx="4" fill="#f7f1e6" stroke="#a8643f" stroke-width="3"/>')
    s.add('<path d="M16 26a6 6 0 0 1 0 44M80 26a6 6 0 0 0 0 44" fill="#cfd8e3" stroke="#a8643f" stroke-width="3"/>')
    s.add('<path d="M28 64q10-26 22-14t18-18" fill="none" stroke="#2e4a73" stroke-width="3" stroke-dasharray="5 4" stroke-linecap="round"/>')
    s.add('<circle cx="68" cy="32" r="6" fill="#ff8a3d" stroke="#7a3b2e" stroke-width="2"/>')


def icon_record_book(s, rnd):
    """The record book: a bound ledger with a ribbon."""
    s.defs.append('<linearGradient id="cover" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#7a3b2e"/><stop offset="1" stop-color="#a8643f"/></linearGradient>')
    s.add('<rect x="22" y="14" width="54" height="70" rx="5" fill="url(#cover)" stroke="#7a3b2e" stroke-width="3"/>')
    s.add('<rect x="70" y="18" width="6" height="62" fill="#f7f1e6"/>')
    s.add('<rect x="30" y="26" width="34" height="14" rx="2" fill="#ffcf73"/>')
    s.add('<path d="M56 84v8l5-4 5 4v-8" fill="#ff8a3d"/>')


def icon_scav(s, rnd):
    """A scavenging badge: a lantern-lit magnifying glass over a found coin."""
    s.defs.append('<radialGradient id="glow"><stop offset="0" stop-color="#ffcf73" stop-opacity="0.55"/><stop offset="1" stop-color="#f4a340" stop-opacity="0"/></radialGradient>')
    s.defs.append('<linearGradient id="lens" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#cfd8e3" stop-opacity="0.95"/><stop offset="1" stop-color="#2e4a73" stop-opacity="0.9"/></linearGradient>')
    s.add('<circle cx="64" cy="64" r="62" fill="url(#glow)"/>')
    s.add('<circle cx="64" cy="64" r="50" fill="#1d2f4f" stroke="#f4a340" stroke-width="3"/>')
    s.add('<circle cx="70" cy="74" r="13" fill="#ffcf73" stroke="#a8643f" stroke-width="3"/>')
    s.add('<path d="M66 74h8" stroke="#a8643f" stroke-width="3" stroke-linecap="round"/>')
    s.add('<circle cx="56" cy="54" r="20" fill="url(#lens)" stroke="#f7f1e6" stroke-width="3"/>')
    s.add('<path d="M46 46a12 12 0 0 1 12-6" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3" stroke-linecap="round"/>')
    s.add('<path d="M70 68l18 18" stroke="#a8643f" stroke-width="9" stroke-linecap="round"/>')
    s.add('<path d="M70 68l18 18" stroke="#f4a340" stroke-width="3" stroke-linecap="round"/>')


def icon_toolbox(s, rnd):
    """The toolbox: a wooden box with a handle."""
    s.add('<path d="M36 30v-8h24v8" fill="none" stroke="#cfd8e3" stroke-width="5" stroke-linejoin="round"/>')
    s.add('<rect x="14" y="30" width="68" height="48" rx="6" fill="#a8643f" stroke="#7a3b2e" stroke-width="3"/>')
    s.add('<rect x="14" y="46" width="68" height="6" fill="#7a3b2e"/>')
    s.add('<rect x="42" y="42" width="12" height="14" rx="2" fill="#ffcf73" stroke="#7a3b2e" stroke-width="2"/>')


def period_afternoon(s, rnd):
    """The afternoon over the map: warm light falling from the upper right."""
    s.defs.append('<radialGradient id="sun" cx="0.85" cy="0" r="0.9"><stop offset="0" stop-color="#ffcf73" stop-opacity="0.40"/><stop offset="0.5" stop-color="#ffcf73" stop-opacity="0.10"/><stop offset="1" stop-color="#ffcf73" stop-opacity="0"/></radialGradient>')
    s.defs.append('<linearGradient id="warm" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4a340" stop-opacity="0.10"/><stop offset="1" stop-color="#a8643f" stop-opacity="0.08"/></linearGradient>')
    s.add('<rect width="2560" height="1440" fill="url(#warm)"/>')
    s.add('<rect width="2560" height="1440" fill="url(#sun)"/>')


def period_evening(s, rnd):
    """The evening over the map: an amber sky low in the west, the streets in warm shade."""
    s.defs.append('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff8a3d" stop-opacity="0.42"/><stop offset="0.45" stop-color="#f4a340" stop-opacity="0.12"/><stop offset="1" stop-color="#7a3b2e" stop-opacity="0.28"/></linearGradient>')
    s.defs.append('<radialGradient id="sun" cx="0.1" cy="0.12" r="0.7"><stop offset="0" stop-color="#ffcf73" stop-opacity="0.45"/><stop offset="1" stop-color="#ff8a3d" stop-opacity="0"/></radialGradient>')
    s.defs.append('<radialGradient id="shade" cx="0.5" cy="0.5" r="0.75"><stop offset="0.6" stop-color="#1d2f4f" stop-opacity="0"/><stop offset="1" stop-color="#1d2f4f" stop-opacity="0.35"/></radialGradient>')
    s.add('<rect width="2560" height="1440" fill="url(#sky)"/>')
    s.add('<rect width="2560" height="1440" fill="url(#sun)"/>')
    s.add('<rect width="2560" height="1440" fill="url(#shade)"/>')


def period_forenoon(s, rnd):
    """The forenoon over the map: pale and misty, a haze from the sky and low mist over the harbour."""
    s.defs.append('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#cfd8e3" stop-opacity="0.55"/><stop offset="0.35" stop-color="#cfd8e3" stop-opacity="0.12"/><stop offset="1" stop-color="#cfd8e3" stop-opacity="0"/></linearGradient>')
    s.defs.append('<linearGradient id="mist" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8eef5" stop-opacity="0"/><stop offset="1" stop-color="#e8eef5" stop-opacity="0.35"/></linearGradient>')
    s.defs.append('<radialGradient id="sun" cx="0.2" cy="0.05" r="0.5"><stop offset="0" stop-color="#fff6dc" stop-opacity="0.35"/><stop offset="1" stop-color="#fff6dc" stop-opacity="0"/></radialGradient>')
    s.add('<rect width="2560" height="1440" fill="#cfd8e3" fill-opacity="0.08"/>')
    s.add('<rect width="2560" height="1440" fill="url(#sky)"/>')
    s.add('<rect width="2560" height="1440" fill="url(#sun)"/>')
    s.add('<rect y="1000" width="2560" height="440" fill="url(#mist)"/>')
    s.add('<ellipse cx="700" cy="1180" rx="900" ry="60" fill="#f7f1e6" fill-opacity="0.10"/>')
    s.add('<ellipse cx="1900" cy="1260" rx="1000" ry="70" fill="#f7f1e6" fill-opacity="0.10"/>')


def period_night(s, rnd):
    """The night over the map: deep blue, a few stars and the moon; the lanterns below stay the brightest."""
    s.defs.append('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0f1a2e" stop-opacity="0.70"/><stop offset="0.4" stop-color="#1d2f4f" stop-opacity="0.45"/><stop offset="1" stop-color="#0f1a2e" stop-opacity="0.50"/></linearGradient>')
    s.defs.append('<radialGradient id="vignette" cx="0.5" cy="0.55" r="0.75"><stop offset="0.55" stop-color="#0f1a2e" stop-opacity="0"/><stop offset="1" stop-color="#0f1a2e" stop-opacity="0.45"/></radialGradient>')
    s.defs.append('<radialGradient id="moonglow"><stop offset="0" stop-color="#cfd8e3" stop-opacity="0.35"/><stop offset="1" stop-color="#cfd8e3" stop-opacity="0"/></radialGradient>')
    s.add('<rect width="2560" height="1440" fill="url(#sky)"/>')
    s.add('<rect width="2560" height="1440" fill="url(#vignette)"/>')
    for _ in range(90):
        s.add('<circle cx="%d" cy="%d" r="%g" fill="#f7f1e6" fill-opacity="%g"/>'
              % (rnd.randint(0, 2560), rnd.randint(0, 420), rnd.choice([1.5, 2, 2.5, 3]), rnd.choice([0.4, 0.6, 0.8])))
    s.add('<circle cx="1720" cy="170" r="150" fill="url(#moonglow)"/>')
    s.add('<circle cx="1720" cy="170" r="46" fill="#f7f1e6" fill-opacity="0.9"/>')
    s.add('<circle cx="1740" cy="158" r="40" fill="#1d2f4f" fill-opacity="0.55"/>')


def hud_scenes():
    """The scenes by their path under pictures/, each with its size."""
    return {
        "icon/ap": (icon_ap, (96, 96)),
        "icon/ap_empty": (icon_ap_empty, (96, 96)),
        "icon/clock": (icon_clock, (128, 128)),
        "icon/fame": (icon_fame, (96, 96)),
        "icon/funds": (icon_funds, (96, 96)),
        "icon/menu": (icon_menu, (96, 96)),
        "icon/mission": (icon_mission, (128, 128)),
        "icon/mission2": (icon_mission2, (128, 128)),
        "icon/pass_time": (icon_pass_time, (96, 96)),
        "icon/plans": (icon_plans, (96, 96)),
        "icon/record_book": (icon_record_book, (96, 96)),
        "icon/scav": (icon_scav, (128, 128)),
        "icon/toolbox": (icon_toolbox, (96, 96)),
        "timesprites/afternoon": (period_afternoon, (2560, 1440)),
        "timesprites/evening": (period_evening, (2560, 1440)),
        "timesprites/forenoon": (period_forenoon, (2560, 1440)),
        "timesprites/night": (period_night, (2560, 1440)),
    }
