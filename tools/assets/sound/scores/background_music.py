"""The level-select music: a jig in D Dorian for recorder, shawm, lute and
tabor, drones beneath. It ends on a bare fifth of D that rings out, so the
pause before the next play and the lute's opening on D minor join cleanly."""

SCORE = """
tempo 186
unit 8
bar 6

part recorder melody program=74 volume=100 pan=50 reverb=70 velocity=92
part shawm    melody program=68 volume=88  pan=80 reverb=60 velocity=88
part harp     melody program=46 volume=80  pan=40 reverb=70
part lute     chords program=24 volume=92  pan=76 reverb=50 velocity=80 octave=3 pattern="1 5 8 10 12 10"
part drone    chords program=42 volume=46  pan=64 reverb=60 velocity=70 octave=2 pattern="1+5:6"
part tabor    drums  volume=70 hits="B=64:100 b=63:72 t=54:46"

section intro
lute  | Dm | Dm |
drone | Dm | Dm |
tabor | ...... | B..b.t |

section A
recorder | D5:2 E5 F5:2 G5 | E5:2 C5 G4:3 | A5:2 G5 F5:2 E5 | D5:2 B4 G4:3 |
recorder | F5:2 E5 D5:2 A4 | C5 D5 E5 G5:3 | E5:2 C5 D5:2 B4 | D5:5 r |
lute     | Dm | C | F | G | Dm | C | Am G | Dm |
drone    | Dm | C | F | G | Dm | C | Am G | Dm |
tabor    | B..b.. | B..b.t | B..b.. | B..btt | B..b.. | B..b.t | B..b.. | B..... |

section A2
recorder | D5 E5 F5 G5 F5 E5 | E5:2 C5 G4:2 C5 | A5 B5 A5 G5 F5 E5 | D5:2 B4 G4:2 A4 |
recorder | F5:2 E5 D5:2 F5 | E5 D5 C5 E5 G5:2 | A5:2 G5 E5 C5 B4 | D5:3 A4:3 |
harp     | D4:6 | C4:6 | F4:6 | G4:6 | D4:6 | C4:6 | A3:3 G3:3 | D4:6 |
lute     | Dm | C | F | G | Dm | C | Am G | Dm |
drone    | Dm | C | F | G | Dm | C | Am G | Dm |
tabor    | B..b.t | B..b.t | B..b.t | B..btt | B..b.t | B..b.t | B..b.t | B.tbtt |

section B
shawm | A5:2 A5 C6:2 A5 | G5:2 E5 C5:3 | D5:2 G5 B5:2 G5 | A5:3 F5:3 |
shawm | C6:2 A5 F5:2 A5 | B5:2 G5 D5:2 G5 | E5:2 A5 G5:2 E5 | C#5:2 E5 A5:3 |
lute  | F | C | G | Dm | F | G | Am | A |
drone | F | C | G | Dm | F | G | Am | A |
tabor | B.tb.t | B.tb.t | B.tb.t | B.tbtt | B.tb.t | B.tb.t | B.tb.t | Bbtbtt |

section end
recorder | D5:6 | -:3 r:3 |
harp     | D3+A3+D4+A4:6 | - r:5 |
lute     | D5 | r |
drone    | D5 | r |
tabor    | B..... | ...... |

form intro A A2 B A end
"""
