-- The drawn parts of each class: part i draws subset i of mesh/NAME.x with its texture
-- from tex/ and its effect from fx/; layer is the render queue (0 first).

staticMeshes = {
	{ name='bridge', parts={
		{ texture='road.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
		{ texture='metal.png', fx='lit.fx', layer=0 },
	} },
	{ name='pillar', parts={
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='platform', parts={
		{ texture='plaza.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='road_crossing', parts={
		{ texture='junction_x.png', fx='lit.fx', layer=0 },
		{ texture='pavement.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='road_curve90', parts={
		{ texture='road.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='road_ramp', parts={
		{ texture='road.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='road_start', parts={
		{ texture='start.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
		{ texture='metal.png', fx='lit.fx', layer=0 },
		{ texture='banner.png', fx='lit.fx', layer=0 },
	} },
	{ name='road_straight', parts={
		{ texture='road.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='road_tjunction', parts={
		{ texture='junction_t.png', fx='lit.fx', layer=0 },
		{ texture='pavement.png', fx='lit.fx', layer=0 },
		{ texture='kerb.png', fx='lit.fx', layer=0 },
		{ texture='concrete.png', fx='lit.fx', layer=0 },
	} },
	{ name='wall', parts={
		{ texture='barrier.png', fx='lit.fx', layer=0 },
	} },
}

thingMeshes = {
	{ name='barrel', parts={
		{ texture='barrel.png', fx='lit.fx', layer=0 },
		{ texture='barrel_lid.png', fx='lit.fx', layer=0 },
	} },
	{ name='cone', parts={
		{ texture='cone.png', fx='lit.fx', layer=0 },
	} },
	{ name='crate', parts={
		{ texture='crate.png', fx='lit.fx', layer=0 },
	} },
	{ name='lamp_post', parts={
		{ texture='metal.png', fx='lit.fx', layer=0 },
		{ texture='lamp.png', fx='glow.fx', layer=1 },
	} },
	{ name='tyre_stack', parts={
		{ texture='tyre.png', fx='lit.fx', layer=0 },
	} },
}
