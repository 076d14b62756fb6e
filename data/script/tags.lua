-- The joint points of the static classes, in each class's frame (y up, roads run along z).
-- A tag's z axis points along the direction of travel: into the piece at 'start' (and
-- 'bottom'), out of it at every other tag. Link an exit to a 'start' with no flips; link
-- two exits with the half turn flips {-1,1,-1} on one side, which drives a piece backwards
-- (a curve then turns left); flips {-1,1,1} mirror a piece instead.

tags = {
	{ name='bridge', tag='end', pos={0,0,16}, rot={0,0,0,1} },
	{ name='bridge', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='pillar', tag='bottom', pos={0,0,0}, rot={0,0,0,1} },
	{ name='pillar', tag='top', pos={0,4,0}, rot={0,0,0,1} },
	{ name='platform', tag='end', pos={0,0,16}, rot={0,0,0,1} },
	{ name='platform', tag='left', pos={-8,0,8}, rot={0,-0.707106769,0,0.707106769} },
	{ name='platform', tag='right', pos={8,0,8}, rot={0,0.707106769,0,0.707106769} },
	{ name='platform', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='road_crossing', tag='end', pos={0,0,16}, rot={0,0,0,1} },
	{ name='road_crossing', tag='left', pos={-8,0,8}, rot={0,-0.707106769,0,0.707106769} },
	{ name='road_crossing', tag='right', pos={8,0,8}, rot={0,0.707106769,0,0.707106769} },
	{ name='road_crossing', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='road_curve90', tag='end', pos={16,0,16}, rot={0,0.707106769,0,0.707106769} },
	{ name='road_curve90', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='road_ramp', tag='end', pos={0,4,16}, rot={0,0,0,1} },
	{ name='road_ramp', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='road_start', tag='end', pos={0,0,8}, rot={0,0,0,1} },
	{ name='road_start', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='road_straight', tag='end', pos={0,0,8}, rot={0,0,0,1} },
	{ name='road_straight', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='road_tjunction', tag='end', pos={0,0,16}, rot={0,0,0,1} },
	{ name='road_tjunction', tag='right', pos={8,0,8}, rot={0,0.707106769,0,0.707106769} },
	{ name='road_tjunction', tag='start', pos={0,0,0}, rot={0,0,0,1} },
	{ name='wall', tag='end', pos={0,0,8}, rot={0,0,0,1} },
	{ name='wall', tag='start', pos={0,0,0}, rot={0,0,0,1} },
}
