"""Zorvath's asset generator: manifest, drawing code and derived variants."""
