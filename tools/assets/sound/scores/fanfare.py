"""The victory call: trumpets in D over trombone and timpani, a crash on the
last chord."""

SCORE = """
tempo 600
unit 16
bar 16

part trumpet  melody program=56 volume=110 pan=50 reverb=50 velocity=96
part trumpet2 melody program=56 volume=96  pan=78 reverb=50 velocity=90
part trombone melody program=57 volume=92  pan=64 reverb=50 velocity=90
part timpani  melody program=47 volume=100 pan=64 reverb=40 velocity=96
part kit      drums  volume=90 hits="C=49:112"

section call
trumpet  | A4:2 A4 A4 D5:6 A4:2 D5:2 F#5:2 | A5:12! r:4 |
trumpet2 | F#4:2 F#4 F#4 A4:6 F#4:2 A4:2 D5:2 | F#5:12 r:4 |
trombone | D3:2 D3 D3 D3:6 D3:2 F#3:2 A3:2 | D3+A3:12 r:4 |
timpani  | D3 D3 D3 D3 A2:6 r:2 A2:2 A2:2 | D3 D3 D3 D3 D3 D3 D3 D3 D3:4! r:4 |
kit      | ................ | C............... |

form call
"""
